#pragma once

#include <QString>
#include <QStringList>

namespace vellumo {

// The regional forms Han characters are drawn in: one character takes a
// different shape in Chinese, Japanese and Korean type.
enum class HanForms { simplifiedChinese, traditionalChinese, japanese, korean };

// The forms `text` asks for: Japanese beside kana, Korean beside Hangul,
// Traditional Chinese where the text has a character only Traditional
// Chinese writes, Simplified Chinese otherwise.
HanForms hanFormsOf(const QString &text);

// The system's faces that draw the scripts of `text` a caption family may
// lack: one face per script a store language is written in (the Noto faces
// that Debian's fonts-noto-core and fonts-noto-cjk install), a serif one
// where `serif` asks for it and the script has one, the Han faces with
// those of hanFormsOf(text) first. Every face has a bold weight, so a bold
// caption stays bold in every script; a face that is not installed is passed
// over by the text engine. Only the scripts the text uses: the text engine
// tries, and complains about, each face before the one that has the script.
QStringList fallbackFaces(const QString &text, bool serif);

} // namespace vellumo
