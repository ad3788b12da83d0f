/*
 * Checks the JSON record an export keeps of its files: that it reads back as written, that its
 * bytes are repeatable, and that reading is strict. toJson() and fromJson() are tested as a pair,
 * with one sample manifest as the starting point. fromJson() answers at two levels: input of the
 * wrong shape or from another generator gives no manifest, while one bad file entry is dropped and
 * the rest kept.
 */
#include "services/ExportManifest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace vellumo {
namespace {

ExportManifest sampleManifest()
{
    ExportManifest manifest;
    manifest.projectId = QStringLiteral("p-1");
    manifest.projectName = QStringLiteral("Café Time");
    // The time is in UTC and has whole seconds, as does the text form checked below, so the round
    // trip can compare it exactly.
    manifest.time = QDateTime(QDate(2026, 11, 3), QTime(9, 30, 5), Qt::UTC);
    manifest.layout = QStringLiteral("upload");
    // The second file has no slot, which covers the empty case; the first has one equal to its
    // preset.
    manifest.files = {
        {QStringLiteral("fastlane/screenshots/en-US/01_iphone-6-9.png"), QStringLiteral("page-a"), 1,
         QStringLiteral("iphone-6-9"), QStringLiteral("iphone-6-9"), QStringLiteral("en-US"),
         QSize(1290, 2796), 1234, sha256Of("one")},
        {QStringLiteral("social/en-US/01_social-og.png"), QStringLiteral("page-a"), 1,
         QStringLiteral("social-og"), QString(), QStringLiteral("en-US"), QSize(1200, 630), 99,
         sha256Of("two")},
    };
    return manifest;
}

TEST(ExportManifest, ReadsBackWhatItWrote)
{
    const ExportManifest written = sampleManifest();

    const std::optional<ExportManifest> read = ExportManifest::fromJson(written.toJson());

    ASSERT_TRUE(read);
    EXPECT_EQ(read->projectId, written.projectId);
    EXPECT_EQ(read->projectName, written.projectName);
    EXPECT_EQ(read->time, written.time);
    EXPECT_EQ(read->layout, written.layout);
    EXPECT_EQ(read->files, written.files);
}

TEST(ExportManifest, WritesItsKeysInAFixedOrderAndTheTimeInUtc)
{
    const QByteArray json = sampleManifest().toJson();

    const QJsonObject root = QJsonDocument::fromJson(json).object();
    const QJsonObject file = root.value(QStringLiteral("files")).toArray().at(0).toObject();
    // QJsonObject gives its keys sorted whatever their order in the text, so this proves which
    // keys there are, not how they were written.
    EXPECT_EQ(root.keys(), (QStringList{"files", "generator", "layout", "project", "time"}));
    EXPECT_EQ(file.keys(), (QStringList{"bytes", "height", "language", "page", "pageId", "path", "preset",
                                        "sha256", "slot", "width"}));
    // The order is checked in the raw bytes, because parsing loses it.
    EXPECT_TRUE(json.indexOf("\"bytes\"") < json.indexOf("\"sha256\""));
    EXPECT_EQ(root.value(QStringLiteral("time")).toString(), QStringLiteral("2026-11-03T09:30:05Z"));
    // isNull() is false for a missing key, so the slot has to be written as an explicit null.
    EXPECT_TRUE(root.value(QStringLiteral("files")).toArray().at(1).toObject().value("slot").isNull());
    EXPECT_EQ(json, sampleManifest().toJson());
}

TEST(ExportManifest, RefusesWhatItDidNotWrite)
{
    // In turn: nothing, JSON cut short, an array, no generator, a different generator, and files
    // given as an object instead of an array.
    for (const QByteArray &bytes :
         {QByteArray(), QByteArray("{"), QByteArray("[]"), QByteArray(R"({"files": []})"),
          QByteArray(R"({"generator": "Other", "files": []})"),
          QByteArray(R"({"generator": "Vellumo", "files": {}})")})
        EXPECT_FALSE(ExportManifest::fromJson(bytes)) << bytes.toStdString();
}

// Nothing the manifest says may name a file outside its folder, or one
// without a digest to prove it unchanged.
TEST(ExportManifest, DropsFilesOutsideItsFolderOrWithoutADigest)
{
    ExportManifest manifest = sampleManifest();
    // The bad entries are copies of this valid one with a single thing changed, so nothing else
    // can be the cause when one is dropped.
    const ManifestFile kept = manifest.files.first();
    for (const QString &path :
         {QStringLiteral("../outside.png"), QStringLiteral("/etc/passwd"), QStringLiteral("a//b.png"),
          QStringLiteral("a/./b.png"), QStringLiteral("a/../../b.png")}) {
        ManifestFile file = kept;
        file.path = path;
        manifest.files.append(file);
    }
    ManifestFile undigested = kept;
    undigested.path = QStringLiteral("social/x.png");
    // The path is acceptable here; the text is far shorter than the 64 hexadecimal digits of a
    // SHA-256 digest.
    undigested.sha256 = QStringLiteral("abc");
    manifest.files.append(undigested);

    const std::optional<ExportManifest> read = ExportManifest::fromJson(manifest.toJson());

    ASSERT_TRUE(read);
    // Eight entries were written: the sample's two, five with bad paths and one with a bad digest.
    // The sample's two remain.
    ASSERT_EQ(read->files.size(), 2);
    EXPECT_EQ(read->files.at(0), kept);
}

} // namespace
} // namespace vellumo
