#pragma once

#include <functional>
#include <memory>

namespace vellumo {

class FilePicker;
class PluginRegistry;
class ShareSheet;

// How each native plug-in is made; the defaults show the real dialogs.
struct PluginInstallers {
    std::function<std::unique_ptr<FilePicker>()> filePicker;
    std::function<std::unique_ptr<ShareSheet>()> shareSheet;

    static PluginInstallers native();
};

// Registers the native plug-ins with `registry` under their class names: the
// file picker ("FileDialogPicker") first, then the share sheet
// ("ShareDialog"). A plug-in that fails to register is reported by the
// registry on one console line; the other one still registers.
void RegisterGeneratedPlugins(PluginRegistry &registry,
                              const PluginInstallers &installers = PluginInstallers::native());

} // namespace vellumo
