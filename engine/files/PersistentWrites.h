#pragma once
/// Where the persistent-data folder reaches lasting storage.
///
/// On a desktop every completed write is in the file system, and that is lasting. A browser page
/// keeps the folder in the module's memory and copies it to the page's IndexedDB storage, which
/// is slow (whole files) and asynchronous, so it copies only when told to. The engine's writers
/// call `NotePersistentWrite` after each completed write to the folder (a committed preference or
/// batch, a file written or replaced); the page then copies the folder once the frame is over,
/// so that a tab closed right after a level's end keeps its progress.

namespace engine {

/// Tells the platform that the persistent-data folder changed. Cheap: in a browser page a flag
/// for the page's next copy; elsewhere (and under node) nothing.
void NotePersistentWrite();

}  // namespace engine
