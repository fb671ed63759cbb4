#pragma once
// How the program's heap gives memory back to the system.

namespace quindle {

// Keeps memory the program frees for its next use instead of returning it to
// the system at once. Loading a race day reads some 650 files into buffers
// that are freed when the day is in the model; handed back, the same pages
// are faulted in again by the next load or retrieval, which cost more than
// the reading itself. The heap stays as large as the largest such load (tens
// of MB). Call once, at the start of main. No effect where the C library
// offers no such setting.
void KeepFreedMemoryForReuse();

}  // namespace quindle
