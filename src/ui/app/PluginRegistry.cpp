/*
 * Holds at most one file picker and one share sheet, and gives callers forwarders in their place.
 * A forwarder looks up the plug-in at each call, so a reference taken before registration works
 * afterwards and stays valid when a plug-in is replaced or cleared. A registration that fails
 * leaves the earlier plug-in in use.
 */
#include "ui/app/PluginRegistry.h"

#include "services/ShareSheet.h"
#include "state/FilePicker.h"

#include <QFuture>

#include <cstdio>
#include <exception>

namespace vellumo {

namespace {

const QString kNoPicker = QStringLiteral("No file picker is available");
const QString kNoSharing = QStringLiteral("Sharing is not available on this system");

// The one console line of a plug-in that could not register.
void reportFailure(const QString &name, const QString &reason)
{
    std::fprintf(stderr, "Vellumo: plug-in %s failed to register: %s\n", qUtf8Printable(name),
                 qUtf8Printable(reason));
    // Gets the line out at once, even where stderr is buffered.
    std::fflush(stderr);
}

// Runs `install`; a throw or an empty answer is reported and gives null.
template <typename Plugin>
std::unique_ptr<Plugin> tryInstall(const QString &name,
                                   const std::function<std::unique_ptr<Plugin>()> &install)
{
    // No exception from the installer passes this point. Standard exceptions are caught first
    // because they carry a text to report.
    try {
        // Calling an empty std::function would throw, so it is treated like an installer that
        // returned nothing.
        std::unique_ptr<Plugin> plugin = install ? install() : nullptr;
        if (!plugin)
            reportFailure(name, QStringLiteral("it gave no plug-in"));
        return plugin;
    } catch (const std::exception &error) {
        reportFailure(name, QString::fromUtf8(error.what()));
    } catch (...) {
        reportFailure(name, QStringLiteral("unknown error"));
    }
    return nullptr;
}

} // namespace

struct PluginRegistry::Private {
    std::unique_ptr<FilePicker> picker;
    std::unique_ptr<ShareSheet> sheet;

    // Stand in for whatever is registered at the time of each call.
    class PickerForwarder final : public FilePicker {
    public:
        explicit PickerForwarder(Private &owner) : m_owner(owner) {}

        QFuture<QList<PickedFile>> pickImages(const QString &title) override
        {
            // The failure travels in the future, so callers handle a missing picker the same way
            // as a picking that failed.
            if (!m_owner.picker)
                return QtFuture::makeExceptionalFuture<QList<PickedFile>>(PluginError(kNoPicker));
            return m_owner.picker->pickImages(title);
        }

    private:
        Private &m_owner;
    };

    class SheetForwarder final : public ShareSheet {
    public:
        explicit SheetForwarder(Private &owner) : m_owner(owner) {}

        QFuture<void> share(const QStringList &paths, const QString &subject) override
        {
            if (!m_owner.sheet)
                return QtFuture::makeExceptionalFuture(PluginError(kNoSharing));
            return m_owner.sheet->share(paths, subject);
        }

    private:
        Private &m_owner;
    };

    // Both forwarders refer back to this object, so it must keep its address; the registry holds
    // it by pointer. Declared last, they are destroyed before the plug-ins they reach.
    PickerForwarder pickerForwarder{*this};
    SheetForwarder sheetForwarder{*this};
};

PluginRegistry::PluginRegistry() : d(std::make_unique<Private>()) {}

// Defined here because destroying the private part needs its complete type, which the header only
// declares.
PluginRegistry::~PluginRegistry() = default;

PluginRegistry &PluginRegistry::shared()
{
    // Created on the first call and kept until the program exits, along with the plug-ins still
    // registered then.
    static PluginRegistry registry;
    return registry;
}

bool PluginRegistry::registerFilePicker(const QString &name,
                                        const std::function<std::unique_ptr<FilePicker>()> &install)
{
    std::unique_ptr<FilePicker> picker = tryInstall(name, install);
    if (!picker)
        return false;
    // The plug-in registered before, if there is one, is destroyed here, so nobody may keep a
    // direct pointer to it.
    d->picker = std::move(picker);
    return true;
}

bool PluginRegistry::registerShareSheet(const QString &name,
                                        const std::function<std::unique_ptr<ShareSheet>()> &install)
{
    std::unique_ptr<ShareSheet> sheet = tryInstall(name, install);
    if (!sheet)
        return false;
    d->sheet = std::move(sheet);
    return true;
}

FilePicker &PluginRegistry::filePicker()
{
    return d->pickerForwarder;
}

ShareSheet &PluginRegistry::shareSheet()
{
    return d->sheetForwarder;
}

bool PluginRegistry::hasFilePicker() const
{
    // The way to tell whether a picker is really there, since filePicker() gives a forwarder
    // either way.
    return d->picker != nullptr;
}

bool PluginRegistry::hasShareSheet() const
{
    return d->sheet != nullptr;
}

void PluginRegistry::clear()
{
    // The forwarders remain, so references already given out answer with a PluginError until
    // something is registered again.
    d->picker.reset();
    d->sheet.reset();
}

} // namespace vellumo
