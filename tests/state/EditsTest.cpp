/*
 * Checks that each edit returns a changed copy in which only the intended fields differ. A table
 * row pairs an edit with a function that makes the same change by hand; the test applies both to
 * fresh copies of one sample and compares the whole values, so a stray change shows up as well as
 * a missing one. Pages and projects each have their own sample, table and test, built the same
 * way. A new edit is covered by adding a row.
 */
#include "state/Edits.h"

#include "support/SameValues.h"

#include <gtest/gtest.h>

#include <functional>

namespace vellumo {
namespace {

// A page whose every field differs from its default, so that an edit that
// touches a field it should not shows.
Scene page()
{
    Scene page;
    page.id = QStringLiteral("page-1");
    page.shotId = QStringLiteral("shot-1");
    page.deviceId = QStringLiteral("pixel-9-pro");
    page.finishId = QStringLiteral("black-titanium");
    page.background = SolidBackground{Color(0xFF102030)};
    page.templateSpec.id = QStringLiteral("caption-top");
    // The Layout row adds to this value, so an edit that started from a default spec instead of
    // the page's own would give another sum.
    page.templateSpec.rotationZ = 0.02;
    page.text.headline = QStringLiteral("Plan your week");
    page.text.subhead = QStringLiteral("In one place");
    page.text.align = TextAlignment::left;
    page.text.weight = 600;
    // Set so that rows can tell an edit that clears the subhead colour from one that keeps it.
    page.text.subheadColor = Color(0xFFEEEEEE);
    page.text.sizeScale = 1.1;
    page.text.letterSpacing = 0.01;
    page.text.lineHeight = 1.2;
    return page;
}

// Its placement is below, so picking this template must also move the caption's own placement.
TemplateSpec captionBelow()
{
    TemplateSpec spec;
    spec.id = QStringLiteral("caption-bottom");
    spec.placement = CaptionPlacement::below;
    spec.deviceWidthFactor = 0.6;
    return spec;
}

// The sample's caption can be read on the dark background but not on the light one, so the two
// lead withBackground down different paths.
const Background kLight = SolidBackground{Color(0xFFFFFFFF)};
const Background kDark = SolidBackground{Color(0xFF000000)};

struct PageEditCase {
    // Ends the test's name, so it may hold only letters, digits and underscores and must be unique
    // in its table.
    const char *name;
    std::function<Scene(const Scene &)> edit;
    // What the edit should change, made by hand.
    std::function<void(Scene &)> expect;
};

class PageEdit : public ::testing::TestWithParam<PageEditCase> {};

// Calls page() anew for each side, so neither the edit nor the change made by hand can affect the
// other.
TEST_P(PageEdit, ChangesItsFieldsAndNothingElse)
{
    const PageEditCase &c = GetParam();
    Scene expected = page();
    c.expect(expected);

    const Scene edited = c.edit(page());

    // Guards the row itself: if the change made by hand altered nothing, an edit that does nothing
    // would pass the check below.
    EXPECT_NE(expected, page());
    EXPECT_EQ(edited, expected);
}

const PageEditCase kPageEdits[] = {
    {"ShotReplaced", [](const Scene &s) { return edits::withShot(s, QStringLiteral("shot-2")); },
     [](Scene &s) { s.shotId = QStringLiteral("shot-2"); }},
    {"ShotCleared", [](const Scene &s) { return edits::withShot(s, std::nullopt); },
     [](Scene &s) { s.shotId.reset(); }},
    {"TabletShotAdded", [](const Scene &s) { return edits::withTabletShot(s, QStringLiteral("tab-1")); },
     [](Scene &s) { s.slotShots.insert(ShotSlot::tablet(), QStringLiteral("tab-1")); }},
    {"TabletShotClearedLeavingALanguagesShot",
     [](const Scene &s) {
         // Fills two tablet slots, one for fr-FR and the general one, then clears the general one.
         // A slot is keyed by device class and language together, so the French shot has to
         // survive.
         const Scene both = edits::withTabletShot(
             edits::withSlotShot(s, {DeviceClass::tablet, QStringLiteral("fr-FR")}, QStringLiteral("tab-fr")),
             QStringLiteral("tab-1"));
         return edits::withTabletShot(both, std::nullopt);
     },
     [](Scene &s) {
         s.slotShots.insert({DeviceClass::tablet, QStringLiteral("fr-FR")}, QStringLiteral("tab-fr"));
     }},
    {"Device", [](const Scene &s) { return edits::withDevice(s, QStringLiteral("iphone-se")); },
     [](Scene &s) { s.deviceId = QStringLiteral("iphone-se"); }},
    {"DeviceTurnedByHand",
     [](const Scene &s) { return edits::withDeviceOrientation(s, DeviceOrientation::landscape); },
     [](Scene &s) {
         s.deviceOrientation = DeviceOrientation::landscape;
         // Turning by hand sets this mark as well as the orientation. The next row makes the same
         // turn to fit a shot and must leave the mark alone, so that a later shot can still turn
         // the device.
         s.orientationByHand = true;
     }},
    {"DeviceTurnedToAShot",
     [](const Scene &s) { return edits::withShotShape(s, DeviceOrientation::landscape); },
     [](Scene &s) { s.deviceOrientation = DeviceOrientation::landscape; }},
    {"Finish", [](const Scene &s) { return edits::withFinish(s, QStringLiteral("white-titanium")); },
     [](Scene &s) { s.finishId = QStringLiteral("white-titanium"); }},
    {"BackgroundUnderALegibleCaption", [](const Scene &s) { return edits::withBackground(s, kDark); },
     [](Scene &s) { s.background = kDark; }},
    {"BackgroundUnderAnIllegibleCaption", [](const Scene &s) { return edits::withBackground(s, kLight); },
     [](Scene &s) {
         // The caption could not be read on white, so the edit also swaps its colour for the one
         // the background suggests. The subhead's own colour, a near white, is dropped for the
         // same reason. In the dark row above, both colours stay.
         s.background = kLight;
         s.text.color = kLight.suggestedForeground();
         s.text.subheadColor.reset();
     }},
    {"BackgroundAcrossRow", [](const Scene &s) { return edits::withBackgroundAcrossRow(s, true); },
     [](Scene &s) { s.backgroundAcrossRow = true; }},
    {"TemplatePicked", [](const Scene &s) { return edits::withTemplate(s, captionBelow()); },
     [](Scene &s) {
         // The whole spec is replaced, so the sample's rotation of 0.02 goes too, and the caption
         // takes over the new template's placement.
         s.templateSpec = captionBelow();
         s.text.placement = CaptionPlacement::below;
     }},
    {"Layout",
     [](const Scene &s) {
         // The function gets the page's current spec by value, and what it returns becomes the new
         // one: 0.02 turns into 0.02 + 0.1. The expected value is written as that same sum, so
         // both sides round alike and can be compared exactly.
         return edits::withLayout(s, [](TemplateSpec t) {
             t.rotationZ += 0.1;
             return t;
         });
     },
     [](Scene &s) { s.templateSpec.rotationZ = 0.02 + 0.1; }},
    {"CaptionPlacement",
     [](const Scene &s) { return edits::withCaptionPlacement(s, CaptionPlacement::none); },
     [](Scene &s) {
         // Placement is held twice, in the caption and in the template spec, and this edit has to
         // set both.
         s.text.placement = CaptionPlacement::none;
         s.templateSpec.placement = CaptionPlacement::none;
     }},
    {"Caption",
     [](const Scene &s) {
         // Only the fields set here are applied; alignment, scale and the rest keep the page's
         // values. Unlike withCaptionPlacement above, this edit leaves the template's placement as
         // it was.
         TextBlockChanges changes;
         changes.placement = CaptionPlacement::below;
         changes.weight = 400;
         return edits::withCaption(s, changes);
     },
     [](Scene &s) {
         s.text.placement = CaptionPlacement::below;
         s.text.weight = 400;
     }},
    {"Headline", [](const Scene &s) { return edits::withHeadline(s, QStringLiteral("Save more")); },
     [](Scene &s) { s.text.headline = QStringLiteral("Save more"); }},
    {"Subhead", [](const Scene &s) { return edits::withSubhead(s, QString()); },
     [](Scene &s) { s.text.subhead = QString(); }},
    {"CaptionAlignment", [](const Scene &s) { return edits::withCaptionAlignment(s, TextAlignment::right); },
     [](Scene &s) { s.text.align = TextAlignment::right; }},
    {"CaptionFont", [](const Scene &s) { return edits::withCaptionFont(s, QStringLiteral("System")); },
     [](Scene &s) { s.text.fontFamily = QStringLiteral("System"); }},
    {"CaptionWeight", [](const Scene &s) { return edits::withCaptionWeight(s, 800); },
     [](Scene &s) { s.text.weight = 800; }},
    {"CaptionColorKeepsTheSubheadColor",
     [](const Scene &s) { return edits::withCaptionColor(s, Color(0xFF202020)); },
     [](Scene &s) { s.text.color = Color(0xFF202020); }},
    {"CaptionScale", [](const Scene &s) { return edits::withCaptionScale(s, 1.4); },
     [](Scene &s) { s.text.sizeScale = 1.4; }},
    {"LetterSpacing", [](const Scene &s) { return edits::withLetterSpacing(s, 0.05); },
     [](Scene &s) { s.text.letterSpacing = 0.05; }},
    {"LineHeight", [](const Scene &s) { return edits::withLineHeight(s, 1.5); },
     [](Scene &s) { s.text.lineHeight = 1.5; }},
};

// ValuesIn takes the whole array, so a row added to the table becomes a test without further
// changes.
INSTANTIATE_TEST_SUITE_P(Edits, PageEdit, ::testing::ValuesIn(kPageEdits),
                         [](const ::testing::TestParamInfo<PageEditCase> &info) { return info.param.name; });

// A project whose every field differs from its default.
Project project()
{
    Project project;
    project.id = QStringLiteral("project-1");
    project.name = QStringLiteral("Launch");
    project.scenes = {page()};
    project.presetId = QStringLiteral("ipad-13");
    // The StampedAt row changes both arguments, from 1'000'000 and true to 2'000'000 and false, so
    // an edit that kept either one would be noticed.
    project.updatedAt = Timestamp::fromMicroseconds(1'000'000, true);
    return project;
}

struct ProjectEditCase {
    const char *name;
    std::function<Project(const Project &)> edit;
    std::function<void(Project &)> expect;
};

class ProjectEdit : public ::testing::TestWithParam<ProjectEditCase> {};

// An edit leaves the project's time alone unless it is stampedAt, so whoever changes a project has
// to stamp it as a separate step.
TEST_P(ProjectEdit, ChangesItsFieldAndKeepsTheRestAndTheTimeUnlessItIsTheTime)
{
    const ProjectEditCase &c = GetParam();
    Project expected = project();
    c.expect(expected);

    const Project edited = c.edit(project());

    test::expectSameProject(edited, expected);
    // Checks how the time is written in addition to the project comparison, so an edit that lost
    // this part of the timestamp would fail here.
    EXPECT_EQ(edited.updatedAt.writesUtc(), expected.updatedAt.writesUtc());
}

const ProjectEditCase kProjectEdits[] = {
    {"Scenes",
     [](const Project &p) {
         // The given list replaces the old one and is not added to it: the sample has one page,
         // and the result must have two, not three.
         return edits::withScenes(p, {page(), page()});
     },
     [](Project &p) {
         p.scenes = {page(), page()};
     }},
    {"Name", [](const Project &p) { return edits::withName(p, QStringLiteral("Renamed")); },
     [](Project &p) { p.name = QStringLiteral("Renamed"); }},
    {"Landscape", [](const Project &p) { return edits::withLandscape(p, true); },
     [](Project &p) { p.landscape = true; }},
    {"RowStyle", [](const Project &p) { return edits::withRowStyle(p, RowStyle::forNewProject()); },
     [](Project &p) { p.row = RowStyle::forNewProject(); }},
    {"StampedAt",
     [](const Project &p) { return edits::stampedAt(p, Timestamp::fromMicroseconds(2'000'000, false)); },
     [](Project &p) { p.updatedAt = Timestamp::fromMicroseconds(2'000'000, false); }},
};

INSTANTIATE_TEST_SUITE_P(Edits, ProjectEdit, ::testing::ValuesIn(kProjectEdits),
                         [](const ::testing::TestParamInfo<ProjectEditCase> &info) {
                             return info.param.name;
                         });

} // namespace
} // namespace vellumo
