#pragma once
// The sanitized build's hold on the system's GL driver, for the leak checker.

// In a build with AddressSanitizer, keeps the GL driver that SDL loaded for a
// window (its renderer, or the texture SDL shows a software window through)
// in memory until the process ends; elsewhere does nothing. Mesa keeps a few
// one-off blocks only in the driver's own globals and unloads the driver when
// SDL closes the display, long before the leak check at exit; the checker
// would then report those blocks from a library it can no longer name, which
// no suppression can match.
void holdGlDriverUntilExit();
