// Level of detail: of its children only the one at Which is drawn, while all of
// them keep moving so that switching levels never shows a stale animation.
#pragma once
#include "Vorl3d/Vorl3d/Node.h"

namespace JUX {

class LOD : public NODE {
 public:
  static const RTTI m_RTTI;

  LOD();
  const RTTI* GetRTTI() const override;
  ~LOD() override;
  unsigned int Checksum(unsigned int Sum) const override;
  NODE* Clone(int cflags) const override;
  void Render(unsigned int rflags) override;
  void SetLod(unsigned int level) override;

  void Set(int which) { Which = which; }
  NODE* GetNode() const { return GetChild(Which); }

  int Which;  // index of the child that is drawn
};

}  // namespace JUX
