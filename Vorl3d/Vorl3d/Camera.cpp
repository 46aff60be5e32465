/*
 * Builds the view matrix either straight from position and angles, or by placing the camera
 * towards a target and inverting that placement.
 */
#include "Vorl3d/Vorl3d/Camera.h"

namespace JUX {

const MATRIX CAMERA::wv(VECTOR4(1, 0, 0, 0), VECTOR4(0, 0, 1, 0), VECTOR4(0, 1, 0, 0), VECTOR4(0, 0, 0, 1));

CAMERA::CAMERA()
    : Type(CAMERA_EULER),
      Position(0, 0, 0),
      Orientation(0, 0, 0),
      LookVector(0, 0, 0),
      UpVector(0, 0, 1),
      LookMatrix(nullptr) {}

void CAMERA::MakeViewMatrix() {
  switch (Type) {
    case CAMERA_EULER:
      ViewMatrix.SetViewMatrix(Position, Orientation);
      // Multiplying from the left swaps the axes after the view transform has been applied.
      ViewMatrix = wv * ViewMatrix;
      break;
    case CAMERA_LOOKAT:
      ViewMatrix.LookAt(Position, LookVector, UpVector);
      ViewMatrix.QuickInvert();
      break;
    case CAMERA_LOOKMATRIX:
      // A camera without its matrix keeps the view it had.
      if (!LookMatrix) break;
      // The target is read from the matrix at each call, so the view follows it as it moves.
      ViewMatrix.LookAt(Position, LookMatrix->GetTranslation(), UpVector);
      ViewMatrix.QuickInvert();
      break;
    default: break;
  }
}

}  // namespace JUX
