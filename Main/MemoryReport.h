// The memory report of long runs (--memory-report): each time the frame loop
// comes back to the title after its first minute, the heap in use and the
// resident memory are printed. The attract cycle passes through the title
// with nothing of a game loaded, so any two of these lines compare like with
// like: a heap that grows from one to the next is a leak.
#pragma once

void MemoryReport_AtFrame();
