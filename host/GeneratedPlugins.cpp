/*
 * Binds the two native dialogs to the interface's plug-in registry: native() supplies the
 * factories, and the registration function passes them on under fixed names.
 */
#include "GeneratedPlugins.h"

#include "FileDialogPicker.h"
#include "ShareDialog.h"
#include "ui/app/PluginRegistry.h"

#include <QString>

namespace vellumo {

PluginInstallers PluginInstallers::native()
{
    // The order follows the struct's fields: file picker, then share sheet.
    return {[] { return std::make_unique<FileDialogPicker>(); },
            [] { return std::make_unique<ShareDialog>(); }};
}

void RegisterGeneratedPlugins(PluginRegistry &registry, const PluginInstallers &installers)
{
    registry.registerFilePicker(QStringLiteral("FileDialogPicker"), installers.filePicker);
    registry.registerShareSheet(QStringLiteral("ShareDialog"), installers.shareSheet);
}

} // namespace vellumo
