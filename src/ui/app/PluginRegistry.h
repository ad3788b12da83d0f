#pragma once

#include "services/TaggedError.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace vellumo {

class FilePicker;
class ShareSheet;

// Why a feature's plug-in could not serve a call, carried by the feature's
// future: `message()` is fit to show, e.g. "No file picker is available".
struct PluginErrorTag;
using PluginError = TaggedError<PluginErrorTag>;

// Where the host hands in the native halves of the file picker and the share
// sheet. The application reaches them through `filePicker()` and
// `shareSheet()`, which stand in for whatever is registered when called: a
// feature whose plug-in never registered fails where it is used, with a
// reason the user can read.
class PluginRegistry final {
public:
    static PluginRegistry &shared();

    // Registers a plug-in under its class name; a plug-in registered twice
    // replaces the first. Registration runs `install`, which may throw: the
    // failure is printed as one console line naming the plug-in and start-up
    // goes on. Gives whether it registered.
    bool registerFilePicker(const QString &name, const std::function<std::unique_ptr<FilePicker>()> &install);
    bool registerShareSheet(const QString &name, const std::function<std::unique_ptr<ShareSheet>()> &install);

    // Forwarders that are always there. With nothing registered their futures
    // fail with a PluginError: "No file picker is available", "Sharing is
    // not available on this system".
    FilePicker &filePicker();
    ShareSheet &shareSheet();

    bool hasFilePicker() const;
    bool hasShareSheet() const;
    // Drops every plug-in (tests).
    void clear();

private:
    PluginRegistry();
    ~PluginRegistry();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vellumo
