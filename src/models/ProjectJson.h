#pragma once

#include "models/Background.h"
#include "models/Problem.h"
#include "models/Project.h"
#include "models/Scene.h"
#include "models/Timestamp.h"

#include <QByteArray>
#include <QList>

// The project file's JSON form: one compact UTF-8 array of project objects,
// keys in a fixed order, doubles in shortest round-trip form (with ".0" when
// integral), integer fields as JSON integers. A malformed value anywhere
// fails the whole read; the problem names the value and where it sits, for
// example: "weight" must be an integer at [0].scenes[2].text

namespace vellumo {

namespace ProjectJson {

QByteArray encodeProjects(const QList<Project> &projects);
QByteArray encodeProject(const Project &project);
QByteArray encodeScene(const Scene &scene);
QByteArray encodeBackground(const Background &background);

// `readTime` stands in for an "updatedAt" that is missing or not a date.
Result<QList<Project>> decodeProjects(const QByteArray &utf8, Timestamp readTime = Timestamp::now());
Result<Scene> decodeScene(const QByteArray &utf8);
Result<Background> decodeBackground(const QByteArray &utf8);

} // namespace ProjectJson

} // namespace vellumo
