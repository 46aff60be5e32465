// The maze's graph as plain numbers, with no engine types, so that the test
// disc's generator can build the corridors from the same table the game walks.
#pragma once

namespace MINIGAME_MG03 {

constexpr int kNumMazeNodes = 62;
constexpr int kNumLinks = 5;

// Row n: n, then node n's five link slots (0 where a slot holds no link).
extern const int iNodeLinks[kNumMazeNodes][6];
// x, y, z of each node.
extern const float fNodePositions[kNumMazeNodes][3];

}  // namespace MINIGAME_MG03
