#pragma once

// What the Kivkit library does when it is loaded and when its host may
// unload it. Process-wide state that a class keeps from load to unload is
// set up and let go here, in one place.
namespace kivkit {

// At load: makes the block pool and opens the outside logger when one is
// installed. Never fails.
void onLibraryLoad();
// When DllCanUnloadNow finds no live object and no lock: releases the logger.
void onUnloadAllowed();

} // namespace kivkit
