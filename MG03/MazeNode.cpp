#include "MG03/MazeNode.h"

namespace MINIGAME_MG03 {

MAZENODE::MAZENODE(int index, MAZENODE** all) : iIndex(index), pAll(all) {
  const int row = index >= 0 && index < kNumMazeNodes ? index : 0;
  for (int k = 0; k < kNumLinks; ++k) iLinks[k] = iNodeLinks[row][k + 1];
  vecPos = JUX::VECTOR3(fNodePositions[row][0], fNodePositions[row][1], fNodePositions[row][2]);
  for (int c = 0; c < kNumCheeses; ++c) iCheeseNode[c] = iCheeseHops[c] = -1;
}

MAZENODE* MAZENODE::Node(int n) const {
  return pAll && n > 0 && n < kNumMazeNodes ? pAll[n] : nullptr;
}

void MAZENODE::Traverse(int fromNode, int hops, int c, int set) {
  if (c < 0 || c >= kNumCheeses) return;
  if (!set) {
    for (int n = 0; n < kNumMazeNodes; ++n)
      if (MAZENODE* m = pAll ? pAll[n] : nullptr) m->iCheeseHops[c] = m->iCheeseNode[c] = -1;
    return;
  }
  if (iCheeseHops[c] == -1 || iCheeseHops[c] > hops) {
    iCheeseHops[c] = hops;
    iCheeseNode[c] = fromNode;
  }
  // Only a strictly shorter count replaces a label, so among equal routes the
  // first found in link-slot order stays; each call goes one link deeper and
  // improves a label, so the walk ends.
  for (int k = 0; k < kNumLinks; ++k) {
    MAZENODE* m = Node(iLinks[k]);
    if (m && (m->iCheeseHops[c] == -1 || m->iCheeseHops[c] > hops + 1)) m->Traverse(iIndex, hops + 1, c, set);
  }
}

}  // namespace MINIGAME_MG03
