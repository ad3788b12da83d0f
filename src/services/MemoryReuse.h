#pragma once

namespace vellumo {

// Every page of an export allocates and frees buffers of megabytes: the
// decoded screenshot, its texture, the encoder's rows. By default glibc
// serves many of them from fresh pages and gives those back to the kernel
// when freed: large blocks are mapped and unmapped each time, and each
// pool thread's arena unmaps its extra heaps as soon as they empty. Every
// page then faults its memory in again, which on this class of machine costs
// more than drawing it. Called first thing in main, before any thread starts,
// this keeps freed memory in one arena for the next page to reuse, and backs
// the first hundred-odd megabytes of it with huge pages, so even the first
// page faults rarely; the peak stays about the same.
void keepFreedMemoryForReuse();

} // namespace vellumo
