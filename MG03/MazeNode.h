// One node of the sewer maze and its labels towards each cheese: how many
// links away the cheese of each slot lies and which neighbour is one link
// nearer. The computer riders walk these labels to the nearest cheese.
#pragma once
#include "MG03/Tables.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace MINIGAME_MG03 {

class MAZENODE {
 public:
  // `all` is the maze's table of kNumMazeNodes nodes that the labelling walks.
  MAZENODE(int index, MAZENODE** all);

  // Labels every node with its distance in links to cheese slot c, starting
  // here with `hops` (set 1); set 0 clears slot c's labels on every node.
  void Traverse(int fromNode, int hops, int c, int set);

  int iIndex = 0;
  int iLinks[kNumLinks] = {};
  JUX::VECTOR3 vecPos;
  int iCheeseNode[kNumCheeses];
  int iCheeseHops[kNumCheeses];

 private:
  MAZENODE* Node(int n) const;
  MAZENODE** pAll = nullptr;
};

}  // namespace MINIGAME_MG03
