#pragma once

namespace vellumo {

// Keeps Qt's notice that it made up a runtime folder (sessions as root, in
// containers or on a bare X server) off stderr: the user can do nothing about
// it. Every other message goes to the handler that was installed before.
void quietRuntimeFolderNotice();

} // namespace vellumo
