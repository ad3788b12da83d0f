/*
 * Checks image files on disk against the rules of the App Store and Google Play listings and
 * gathers what it finds into one report. The walk collects image names under a root; each one is
 * placed by its path, then read, judged by its header, and measured against a listing slot. The
 * slot comes from the path where the folders tell it, otherwise from the pixel size. Files of one
 * slot are grouped along the way, so the number of images can be judged only after the last file
 * has been seen. Problems are added to the report as they are found and do not stop the run.
 */
#include "services/FilePreflight.h"

#include "data/ExportPresets.h"
#include "data/StoreSlots.h"
#include "models/StoreLanguage.h"
#include "services/ImageHeader.h"
#include "services/RegularFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace vellumo {

namespace {

using Severity = Problem::Severity;

// Where a file sits, as its folders say.
struct Placement {
    // place() picks the kind from the path alone, and checkFile() branches on it. A passedOver
    // file is dropped before it is read, so it does not appear among the report's files either.
    enum class Kind {
        appStoreUpload, // fastlane/screenshots/<code>/
        playUpload,     // fastlane/metadata/android/<code>/images/...
        dated,          // one of our export folders
        loose,          // anything else: checked against every slot
        passedOver,     // an upload layout image for a place we do not check
    };
    Kind kind = Kind::loose;
    QString languageFolder; // relative path of the language folder, if any
    QString language;       // its name
    // Null for appStoreUpload and loose files: their slot depends on the pixel size, which
    // checkFile() knows only after reading the header. A dated file whose preset has no slot keeps
    // null too.
    const StoreSlot *slot = nullptr;
    bool social = false; // a dated folder's social size: no store slot
    QString countGroup;  // files of one listing slot share it
    QString countFolder; // the folder a count problem names
};

// Holds the state of one check. The report, the count groups and the folders already judged pile
// up in the members and are not reset, so a second run() on the same object would mix both
// results.
class Checker {
public:
    // Paths are told relative to `root`, so it is made absolute first.
    explicit Checker(const QString &root) : m_root(QFileInfo(root).absoluteFilePath()) {}

    // Returns a copy of the report built up so far; the early returns for a single file and for a
    // bad root skip the count check.
    FilePreflightReport run();

private:
    void checkFile(const QString &relative);
    Placement place(const QStringList &parts) const;
    void checkLanguage(const Placement &placement, PresetStore store);
    void checkSlotSize(const QString &path, const StoreSlot &slot, QSize size);
    void checkFileSize(const QString &path, const StoreSlot &slot, qint64 bytes);
    const StoreSlot *slotForLooseFile(QSize size) const;
    void checkCounts();

    // The rule is one of the ids listed in filePreflightRules(); nothing compares the two, so a
    // new id needs its entry there as well. The path is relative to the root, a folder for count
    // and language problems, and empty when the root itself is at fault.
    void add(const char *rule, const QString &path, const QString &what, Severity severity = Severity::error)
    {
        m_report.problems.append({QString::fromLatin1(rule), Problem{what, {path, {}}, severity}});
    }

    // Joined with a relative path to open a file. run() moves it to the parent folder when a
    // single file was named.
    QString m_root;
    FilePreflightReport m_report;
    // Relative paths of the language folders already judged, so that a wrongly named folder is
    // told once and not once per image in it.
    QSet<QString> m_languagesChecked;
    // The three maps share their keys: checkFile() fills them together, and checkCounts() relies
    // on a slot being there for every group.
    QMap<QString, QStringList> m_groups;          // count group -> its files
    QMap<QString, const StoreSlot *> m_groupSlot; // count group -> its slot
    QMap<QString, QString> m_groupFolder;         // count group -> the folder named
};

// The image files a store upload could be handed. Any other file (text,
// JSON, the upload tool's metadata) is not an image and is passed over.
bool isImageName(const QString &name)
{
    // Formats that no store slot takes are listed on purpose: a "shot.webp" then reaches
    // checkFile() and is reported under "container" rather than silently ignored. The suffix is
    // lowered first, so "SHOT.PNG" counts as well.
    static const QStringList kSuffixes = {"png",  "jpg", "jpeg", "gif",  "webp", "heic",
                                          "heif", "bmp", "tif",  "tiff", "avif"};
    return kSuffixes.contains(QFileInfo(name).suffix().toLower());
}

// "my-app-20250314-093005", "my-app-20250314-093005-2".
bool isDatedFolder(const QString &name)
{
    // Only the shape is tested, not whether the digits make a real date. Something must stand
    // before the date: "20250314-093005" alone does not match.
    static const QRegularExpression kDated(QStringLiteral("^.+-\\d{8}-\\d{6}(-\\d+)?$"));
    return kDated.match(name).hasMatch();
}

// The preset a file of a dated folder was exported at, read from the label
// in its name ("App_6-9-_01.png", "App_Feature-graphic.png", with "-2" for a
// second copy); null when no label is there.
const ExportPreset *presetOfExportedFile(const QString &fileName)
{
    // Labels are turned into the form they have in file names: each character other than an ASCII
    // letter or digit becomes a dash, so the label 6.9" is looked for as "6-9-".
    static const QRegularExpression kNotLabelCharacter(QStringLiteral("[^A-Za-z0-9]"));
    const ExportPreset *best = nullptr;
    qsizetype bestLength = 0;
    // The result points into this list, so all() has to return one that outlives the call, not a
    // temporary.
    for (const ExportPreset &preset : ExportPresets::all()) {
        const QString label = QString(preset.label).replace(kNotLabelCharacter, QStringLiteral("-"));
        // For "My_App_6-9-_01-2.png" the tail is "_6-9-", the page number "_01", then the copy
        // number "-2". The pattern is tied to the end of the name only, so underscores in the
        // project's name do no harm. The label is escaped so that none of it is read as pattern
        // syntax.
        const QRegularExpression tail(QStringLiteral("_") + QRegularExpression::escape(label) +
                                      QStringLiteral("(_\\d{2,})?(-\\d+)?\\.png$"));
        // Several labels can fit one name, and the longest wins. With labels "X" and "X-2", the
        // name "App_X-2.png" fits the first as a second copy and the second as itself; the longer
        // label is taken.
        if (tail.match(fileName).hasMatch() && label.size() > bestLength) {
            best = &preset;
            bestLength = label.size();
        }
    }
    return best;
}

// find() also knows a language by its code in the other store, so finding one is not enough: the
// code must be this store's own.
bool isAppStoreCode(const QString &code)
{
    const StoreLanguage *language = StoreLanguages::find(code);
    return language && language->appStoreCode == code;
}

// Google Play takes "ms" beside "ms-MY" for Malay.
bool isPlayCode(const QString &code)
{
    const StoreLanguage *language = StoreLanguages::find(code);
    return language && (language->playCode == code || code == QLatin1String("ms"));
}

QString sizeText(QSize size)
{
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

// Needs a slot with at least one size, since takeLast() may not be called on an empty list;
// checkSlotSize() asks hasExactSizes() first. Three sizes read "a, b or c", a single one stands
// alone.
QString sizesText(const StoreSlot &slot)
{
    QStringList sizes;
    for (QSize size : slot.sizes)
        sizes.append(sizeText(size));
    const QString last = sizes.takeLast();
    QString listed =
        sizes.isEmpty() ? last : sizes.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
    return slot.turns ? listed + QStringLiteral(" (either orientation)") : listed;
}

QString storeName(PresetStore store)
{
    return ExportPresets::storeTitle(store);
}

} // namespace

// Warnings alone leave this false.
bool FilePreflightReport::hasErrors() const
{
    return count(Severity::error) > 0;
}

qsizetype FilePreflightReport::count(Problem::Severity severity) const
{
    return std::count_if(problems.cbegin(), problems.cend(),
                         [severity](const FileProblem &found) { return found.problem.severity == severity; });
}

const QList<FileRule> &filePreflightRules()
{
    static const QList<FileRule> rules = {
        {"container", "the file is a whole PNG or JPEG, by its content"},
        {"alpha", "no alpha channel, not even an opaque one (a PNG of colour type 4 or 6, or with tRNS)"},
        {"depth", "8 bits per channel"},
        {"colour", "RGB pixels (no greyscale, palette or CMYK)"},
        {"size", "an exact size of the slot (App Store, feature graphic), or each side within Play's limits "
                 "(320-3840, 10\" tablets 1080-7680); an image that fits no slot of either store"},
        {"ratio", "Play: the long side at most twice the short one; tablets 16:9 or 9:16 (a warning)"},
        {"file-size", "Play: at most 8 MB (feature graphic 15 MB); App Store: over 8 MB is a warning"},
        {"count", "App Store 1-10 per slot and language; Play 2-8 phone screenshots, up to 8 per tablet "
                  "kind, exactly 1 feature graphic"},
        {"language", "a language folder is named by a code of its store"},
        {"link", "a link, which is not followed, so what it points at is not checked"},
        {"unreadable", "the file can be read: a regular file of at most 256 MB"},
    };
    return rules;
}

// Every call works on a Checker of its own, so nothing carries over from one check to the next.
FilePreflightReport preflightFiles(const QString &root)
{
    return Checker(root).run();
}

FilePreflightReport Checker::run()
{
    // The folder named may itself be a link: the user chose it.
    const QFileInfo rootInfo(m_root);
    // A single file is checked by its bare name under its parent folder. With no folders in the
    // path it is always placed as loose, and no counts are judged.
    if (rootInfo.isFile()) {
        const QString name = rootInfo.fileName();
        m_root = rootInfo.absolutePath();
        checkFile(name);
        return m_report;
    }
    if (!rootInfo.isDir()) {
        add("unreadable", QString(),
            rootInfo.exists() ? QStringLiteral("%1 is neither a folder nor a regular file").arg(m_root)
                              : QStringLiteral("%1: no such file or folder").arg(m_root));
        return m_report;
    }

    // Links are listed, never followed; hidden entries are not listed, and
    // hidden folders are not entered.
    QStringList entries;
    const QDir base(m_root);
    // QDir::System brings in broken links and special files such as pipes, which would otherwise
    // go unmentioned. Without the FollowSymlinks flag the walk does not enter linked folders, so a
    // link that points back up cannot make it loop.
    QDirIterator walk(m_root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        walk.next();
        const QFileInfo info = walk.fileInfo();
        const QString relative = base.relativeFilePath(info.filePath());
        // The link test has to come first: isDir() and isFile() look through a link, so a link to
        // a folder would otherwise be dropped as a plain folder without a word.
        if (info.isSymLink())
            add("link", relative,
                QStringLiteral("is a link; links are not followed, so what it points at is not checked"));
        else if (!info.isDir() && isImageName(info.fileName()))
            entries.append(relative);
    }
    // The walk gives no fixed order; sorting makes the report's file list the same on every run.
    std::sort(entries.begin(), entries.end());
    for (const QString &relative : entries)
        checkFile(relative);
    checkCounts();
    // Puts the problems of one path together, though links were found during the walk and counts
    // after the last file. Being stable, the sort keeps the problems of one file in the order they
    // were checked.
    std::stable_sort(m_report.problems.begin(), m_report.problems.end(),
                     [](const FileProblem &a, const FileProblem &b) {
                         return a.problem.where.file < b.problem.where.file;
                     });
    return m_report;
}

// Works on names only and does not touch the disk. `parts` is the path below the root, split at
// the slashes, with the file name last.
Placement Checker::place(const QStringList &parts) const
{
    Placement placement;
    // The first folder of that name counts; -1 when there is none, which is why each test below
    // asks for `fastlane >= 0` before it indexes.
    const qsizetype fastlane = parts.indexOf(QStringLiteral("fastlane"));
    auto folderOf = [&](qsizetype through) { return parts.mid(0, through + 1).join(QLatin1Char('/')); };
    // The size test admits only files directly in the language folder.
    // "out/fastlane/screenshots/de-DE/01.png" has five parts with fastlane at 1, so 5 == 1 + 4
    // holds and the language is parts[3], "de-DE".
    if (fastlane >= 0 && parts.size() == fastlane + 4 &&
        parts[fastlane + 1] == QLatin1String("screenshots")) {
        placement.kind = Placement::Kind::appStoreUpload;
        placement.language = parts[fastlane + 2];
        placement.languageFolder = folderOf(fastlane + 2);
        return placement;
    }
    if (fastlane >= 0 && parts.size() >= fastlane + 6 && parts[fastlane + 1] == QLatin1String("metadata") &&
        parts[fastlane + 2] == QLatin1String("android") && parts[fastlane + 4] == QLatin1String("images")) {
        // Starts as passed over and becomes a Play upload only when a slot is found below, so
        // other images in the layout, or ones nested deeper, are left alone.
        placement.kind = Placement::Kind::passedOver;
        placement.language = parts[fastlane + 3];
        placement.languageFolder = folderOf(fastlane + 3);
        // With six parts from fastlane on this is the file's own name, as in
        // "images/featureGraphic.png"; with seven it is the folder that holds the file.
        const QString kind = parts[fastlane + 5];
        if (parts.size() == fastlane + 6 &&
            QFileInfo(kind).completeBaseName() == QLatin1String("featureGraphic"))
            placement.slot = StoreSlots::find(QStringLiteral("play-feature"));
        else if (parts.size() == fastlane + 7)
            placement.slot = StoreSlots::forUploadFolder(kind);
        if (placement.slot) {
            placement.kind = Placement::Kind::playUpload;
            // A screenshot is counted in its own folder, a feature graphic in "images".
            // "featureGraphic.png" and "featureGraphic.jpg" side by side therefore share a group
            // and are counted as two.
            placement.countFolder =
                parts.size() == fastlane + 7 ? folderOf(fastlane + 5) : folderOf(fastlane + 4);
            placement.countGroup = placement.countFolder + QLatin1Char('|') + placement.slot->id;
        }
        return placement;
    }
    // Looks at the folder holding the file, then at the one above it, and no higher. For
    // "my-app-20250314-093005/de-DE/My_App_6-9-_01.png" the first try is "de-DE", the second the
    // dated folder at 0; 3 == 0 + 3 then makes "de-DE" the language. A file directly in the dated
    // folder has no language.
    for (qsizetype at = parts.size() - 2; at >= 0 && at >= parts.size() - 3; --at) {
        if (!isDatedFolder(parts[at]))
            continue;
        // A file in a dated folder without a known label in its name, such as one a user put
        // there, ends the search and is treated as loose.
        const ExportPreset *preset = presetOfExportedFile(parts.constLast());
        if (!preset)
            break;
        placement.kind = Placement::Kind::dated;
        if (parts.size() == at + 3) {
            placement.language = parts[at + 1];
            placement.languageFolder = folderOf(at + 1);
        }
        placement.slot = StoreSlots::forPreset(preset->id);
        placement.social = !placement.slot;
        // Each preset's images are one upload set of its slot: a folder may
        // hold 6.7" and 6.5" images, both for the 6.5" slot.
        placement.countFolder = folderOf(parts.size() - 2);
        // The group ends in the preset's id, not the slot's, so two presets that feed one slot are
        // counted apart.
        placement.countGroup = placement.countFolder + QLatin1Char('|') + preset->id;
        return placement;
    }
    return placement;
}

void Checker::checkLanguage(const Placement &placement, PresetStore store)
{
    if (placement.languageFolder.isEmpty() || m_languagesChecked.contains(placement.languageFolder))
        return;
    // Marked before it is judged, so the other files of this folder skip the test whatever the
    // outcome.
    m_languagesChecked.insert(placement.languageFolder);
    const QString &code = placement.language;
    // A dated folder can hold images for both stores, so a code of either will do and `store`
    // plays no part here.
    if (placement.kind == Placement::Kind::dated) {
        if (!StoreLanguages::find(code))
            add("language", placement.languageFolder,
                QStringLiteral("\"%1\" is not a language code of either store (German is \"de-DE\")")
                    .arg(code));
        return;
    }
    const bool known = store == PresetStore::appStore ? isAppStoreCode(code) : isPlayCode(code);
    if (known)
        return;
    // When the language is known under another code, the message offers the one this store uses.
    // It stays without a hint when the code is unknown or the language has no code in this store.
    const StoreLanguage *language = StoreLanguages::find(code);
    const QString own =
        language ? (store == PresetStore::appStore ? language->appStoreCode : language->playCode) : QString();
    const QString article = store == PresetStore::appStore ? QStringLiteral("an") : QStringLiteral("a");
    // All three values go in with one arg() call, so a folder name that happens to contain "%2" is
    // shown as it is and not filled in again.
    QString what = QStringLiteral("\"%1\" is not %2 %3 language code").arg(code, article, storeName(store));
    if (!own.isEmpty())
        what += QStringLiteral("; %1 names %2 \"%3\"").arg(storeName(store), language->name, own);
    add("language", placement.languageFolder, what);
}

// Takes the first slot that fits, in table order, or null. An App Store size can also lie within
// Play's wide limits, so trying Play first could give the file the wrong slot.
const StoreSlot *Checker::slotForLooseFile(QSize size) const
{
    // Exact sizes first (the App Store's, the feature graphic), then Play's
    // phone and tablet limits.
    for (const StoreSlot &slot : StoreSlots::all()) {
        if (slot.hasExactSizes() && slot.acceptsSize(size))
            return &slot;
    }
    const QList<const StoreSlot *> play = StoreSlots::accepting(PresetStore::playStore, size);
    return play.isEmpty() ? nullptr : play.constFirst();
}

void Checker::checkSlotSize(const QString &path, const StoreSlot &slot, QSize size)
{
    if (slot.hasExactSizes()) {
        if (!slot.acceptsSize(size))
            add("size", path,
                QStringLiteral("is %1; the %2 %3 slot takes %4")
                    .arg(sizeText(size), storeName(slot.store), slot.name, sizesText(slot)));
        return;
    }
    // Play's limits are judged on the shorter and longer side, so portrait and landscape are
    // treated alike.
    const int shortSide = std::min(size.width(), size.height());
    const int longSide = std::max(size.width(), size.height());
    if (shortSide < slot.minSide || longSide > slot.maxSide) {
        add("size", path,
            QStringLiteral("is %1; Google Play's %2 take each side from %3 to %4 pixels")
                .arg(sizeText(size), slot.name.toLower())
                .arg(slot.minSide)
                .arg(slot.maxSide));
        return;
    }
    // A maxRatio of 0 means no limit. With a limit of 2, 1080 x 2160 passes, since 2160 is not
    // more than 2160, and 1080 x 2161 fails. The words "at most twice" are fixed text, so another
    // limit in the slot table needs another message.
    if (slot.maxRatio > 0 && longSide > slot.maxRatio * shortSide)
        add("ratio", path,
            QStringLiteral("is %1, %2:1; Google Play's %3 take a long side of at most twice the short one")
                .arg(sizeText(size))
                .arg(double(longSide) / shortSide, 0, 'f', 2)
                .arg(slot.name.toLower()));
    else if (!slot.hasExactRatio(size))
        add("ratio", path,
            QStringLiteral("is %1; Google Play asks for 16:9 or 9:16 %2 and shows other shapes letterboxed")
                .arg(sizeText(size), slot.name.toLower()),
            Severity::warning);
}

void Checker::checkFileSize(const QString &path, const StoreSlot &slot, qint64 bytes)
{
    // A file of exactly the limit passes.
    if (bytes <= slot.maxBytes)
        return;
    // Decides between an error and a warning, and also which store the text names: firm limits are
    // worded for Google Play, the others for the App Store.
    if (slot.bytesAreFirm)
        add("file-size", path,
            QStringLiteral("is %1; Google Play takes at most %2 for its %3")
                .arg(byteSize(bytes), byteSize(slot.maxBytes), slot.name.toLower()));
    else
        add("file-size", path,
            QStringLiteral("is %1; keep App Store screenshots under %2")
                .arg(byteSize(bytes), byteSize(slot.maxBytes)),
            Severity::warning);
}

// Takes a path relative to m_root with "/" between its parts. A file that is unreadable, of an
// unknown format or damaged is still listed in the report, but returns early and does not count
// towards its slot.
void Checker::checkFile(const QString &relative)
{
    const QStringList parts = relative.split(QLatin1Char('/'));
    const Placement placement = place(parts);
    if (placement.kind == Placement::Kind::passedOver)
        return;
    // The language folder is judged before the file is opened, so a wrong code is told even when
    // none of the images in it can be read.
    if (placement.kind == Placement::Kind::appStoreUpload)
        checkLanguage(placement, PresetStore::appStore);
    else if (placement.kind == Placement::Kind::playUpload)
        checkLanguage(placement, PresetStore::playStore);
    else if (placement.kind == Placement::Kind::dated)
        checkLanguage(placement, PresetStore::appStore);

    const FileRead read =
        readRegularFile(m_root + QLatin1Char('/') + relative, kMaxScreenshotFileBytes, relative);
    if (!read.error.isEmpty()) {
        // The reader names the file itself; the problem names it as its path.
        QString what = read.error;
        // Turns "a.png: some reason" into "some reason" in two steps, first the name, then the
        // colon; the path would otherwise appear twice.
        if (what.startsWith(relative))
            what = what.mid(relative.size()).trimmed();
        if (what.startsWith(QLatin1Char(':')))
            what = what.mid(1).trimmed();
        add("unreadable", relative, what);
        m_report.files.append({relative, QString(), QSize(), 0});
        return;
    }
    const qint64 bytes = read.bytes.size();
    const ImageHeader header = readImageHeader(read.bytes);
    if (header.container == ImageHeader::Container::unknown) {
        add("container", relative, QStringLiteral("is not a PNG or JPEG file, whatever its name says"));
        m_report.files.append({relative, QString(), QSize(), bytes});
        return;
    }
    // The remaining header fields of a damaged file are not judged, so it gets this one problem
    // and no others that might only follow from the damage.
    if (!header.damage.isEmpty()) {
        add("container", relative,
            QStringLiteral("is a damaged %1: it %2").arg(containerName(header.container), header.damage));
        m_report.files.append({relative, QString(), header.size, bytes});
        return;
    }

    // These three tests do not exclude one another: a PNG with an alpha channel and 16 bits per
    // channel is told about both.
    if (header.hasAlpha)
        add("alpha", relative,
            QStringLiteral("has an alpha channel; the stores refuse one even when every pixel is opaque"));
    if (header.bitsPerChannel != 8)
        add("depth", relative,
            QStringLiteral("has %1 bits per channel; the stores take 8").arg(header.bitsPerChannel));
    if (header.colour != ImageHeader::Colour::rgb)
        add("colour", relative,
            QStringLiteral("holds %1 pixels; the stores take RGB").arg(colourName(header.colour)));

    const StoreSlot *slot = placement.slot;
    if (placement.kind == Placement::Kind::appStoreUpload) {
        // The upload folder does not say which device an image is for; its pixel size does. When
        // several slots take the size, the first is used.
        const QList<const StoreSlot *> slots = StoreSlots::accepting(PresetStore::appStore, header.size);
        slot = slots.isEmpty() ? nullptr : slots.constFirst();
        if (!slot)
            add("size", relative,
                QStringLiteral("is %1, which no App Store slot takes").arg(sizeText(header.size)));
        else {
            // Images for different devices lie in one language folder, so the slot's id keeps
            // their counts apart while the problem still names the folder.
            const QString group = placement.languageFolder + QLatin1Char('|') + slot->id;
            m_groups[group].append(relative);
            m_groupSlot[group] = slot;
            m_groupFolder[group] = placement.languageFolder;
        }
    } else if (placement.kind == Placement::Kind::loose) {
        // Loose files join no count group, as nothing in their path says which of them belong to
        // one listing.
        slot = slotForLooseFile(header.size);
        if (!slot)
            add("size", relative,
                QStringLiteral("is %1, which no slot of the App Store or Google Play takes")
                    .arg(sizeText(header.size)));
    } else if (slot) {
        checkSlotSize(relative, *slot, header.size);
        // A file of the wrong size still counts, since it was put there for this slot; leaving it
        // out could add a misleading count problem to the size problem.
        m_groups[placement.countGroup].append(relative);
        m_groupSlot[placement.countGroup] = slot;
        m_groupFolder[placement.countGroup] = placement.countFolder;
    }
    // The byte limit belongs to the slot, so a file that fits none has no limit to be held to.
    if (slot)
        checkFileSize(relative, *slot, bytes);
    m_report.files.append({relative, slot ? slot->id : QString(), header.size, bytes});
}

void Checker::checkCounts()
{
    // A group comes into being with its first file, so a slot without any counted image is not
    // mentioned here.
    for (auto group = m_groups.cbegin(); group != m_groups.cend(); ++group) {
        const StoreSlot &slot = *m_groupSlot.value(group.key());
        const qsizetype count = group.value().size();
        // Both limits are included: for a slot that takes 2 to 8, one image or nine are reported,
        // two and eight are not.
        if (count >= slot.minCount && count <= slot.maxCount)
            continue;
        const QString takes = slot.minCount == slot.maxCount
                                  ? QStringLiteral("exactly %1").arg(slot.maxCount)
                                  : QStringLiteral("%1 to %2").arg(slot.minCount).arg(slot.maxCount);
        // arg() fills the lowest number still open, so the count has to be given before the three
        // texts.
        add("count", m_groupFolder.value(group.key()),
            QStringLiteral("holds %1 images for the %2 %3 slot, which takes %4 per language")
                .arg(count)
                .arg(storeName(slot.store), slot.name, takes));
    }
}

} // namespace vellumo
