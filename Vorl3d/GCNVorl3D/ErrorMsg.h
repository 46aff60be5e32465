// The error-message screen: a text painted over both frame buffers, held until
// A is newly pressed on controller 1.
#pragma once

namespace JUX {
void ErrorMsg(const char* text);
}  // namespace JUX
