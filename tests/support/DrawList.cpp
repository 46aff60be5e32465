/*
 * Lists what the display would draw by walking its viewports in slot order and each scene tree
 * from the root down. FrameProbe uses the same scene trees the other way round: it hangs a node of
 * its own in the top slot, whose Render calls back into the test. The probe keeps that slot and
 * node until it is destroyed.
 */
#include "tests/support/DrawList.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>
#include <utility>

#include "CommonLib/CL_ViewportManager.h"
#include "Vorl3d/Vorl3d/Display.h"
#include "Vorl3d/Vorl3d/Viewport.h"

namespace testsupport {

namespace {

// A node goes in before its children, and they before its next sibling: A with child B, then C,
// gives A, B, C. With A hidden only C is left.
void Visit(int slot, JUX::NODE* n, std::vector<DrawnNode>* out) {
  for (; n; n = n->Sibling()) {
    if (!n->GetRender()) continue;
    out->push_back({slot, n});
    Visit(slot, n->Child(), out);
  }
}

class ProbeNode : public JUX::NODE {
 public:
  explicit ProbeNode(std::function<void()> f) : onFrame_(std::move(f)) {}
  void Render(unsigned int) override { onFrame_(); }

 private:
  std::function<void()> onFrame_;
};

}  // namespace

std::vector<DrawnNode> DrawList() {
  std::vector<DrawnNode> out;
  if (!JUX::gDisplay) return out;
  for (int slot = 0; slot < JUX::kMaxViewports; ++slot) {
    const JUX::VIEWPORT* v = JUX::gDisplay->Viewport[slot];
    // The root's own visibility is tested here, since Visit starts at its child.
    if (!v || !(v->Flags & JUX::VIEWPORT_ENABLED) || !v->Root || !v->Root->GetRender()) continue;
    out.push_back({slot, v->Root});
    Visit(slot, v->Root->Child(), &out);
  }
  return out;
}

std::vector<JUX::NODE*> Subtree(JUX::NODE* root) {
  std::vector<JUX::NODE*> out;
  if (!root) return out;
  root->Traverse(
      [](JUX::NODE* n, void* all) -> JUX::NODE* {
        static_cast<std::vector<JUX::NODE*>*>(all)->push_back(n);
        return nullptr;
      },
      &out);
  return out;
}

std::string Describe(const DrawnNode& d) {
  const char* mangled = typeid(*d.node).name();
  int status = 0;
  // Given no buffer, the demangler allocates the name with malloc, hence the free below; if it
  // fails, the mangled name is used.
  char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string out = "slot " + std::to_string(d.slot) + ": " + (status == 0 && name ? name : mangled);
  std::free(name);
  return out;
}

FrameProbe::FrameProbe(std::function<void()> onFrame) : node_(new ProbeNode(std::move(onFrame))) {
  CL_ViewportManager->GetNewViewport(VIEWPORTSLOT_TOP, 1);
  CL_ViewportManager->AddToViewportScenegraph(VIEWPORTSLOT_TOP, node_);
}

// The node leaves the scene tree before it is deleted, so the display is not left with a pointer
// to it.
FrameProbe::~FrameProbe() {
  CL_ViewportManager->RemoveFromViewportScenegraph(VIEWPORTSLOT_TOP, node_);
  CL_ViewportManager->FreeViewport(VIEWPORTSLOT_TOP);
  node_->Delete();
}

}  // namespace testsupport
