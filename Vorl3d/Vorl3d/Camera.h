// A camera makes a viewport's view matrix in one of three ways: from a position
// and Euler angles, looking at a point, or looking at a matrix's position.
#pragma once
#include "Sdk/types.h"
#include "Vorl3d/Vorl3d/Matrix.h"
#include "Vorl3d/Vorl3d/Vector.h"

namespace JUX {

enum : u32 { CAMERA_EULER = 0, CAMERA_LOOKAT = 1, CAMERA_LOOKMATRIX = 2 };

class CAMERA {
 public:
  CAMERA();
  ~CAMERA() {}
  void MakeViewMatrix();

  MATRIX ViewMatrix;
  u32 Type;
  VECTOR3 Position;
  VECTOR3 Orientation;
  VECTOR3 LookVector;
  VECTOR3 UpVector;
  MATRIX* LookMatrix;

  static const MATRIX wv;  // swaps y and z
};

}  // namespace JUX
