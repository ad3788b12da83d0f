#pragma once

namespace vellumo {

// For scripted runs of the real window (scripts/editor-run.sh). When the
// environment variable VELLUMO_TEST_PROBE names a file, the host writes to
// it, whenever something changed and at most ten times a second, a JSON
// list of the visible widgets of every window: class, ancestors' classes,
// object name, text, accessible name, tooltip, enabled, checked, focus and
// the rectangle on the screen. A SIGTERM then closes the windows as a click
// on their close button would, so the pending save is written. Without the
// variable this does nothing; nothing else reads it.
void startTestProbe();

} // namespace vellumo
