#include "Graphics.h"

#include "Scaling.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QPalette>

#include <array>
#include <utility>

namespace toolkit {

namespace {

template <class T, std::size_t N>
T Lookup(const std::array<std::pair<std::string_view, T>, N>& table, std::string_view name,
         std::string_view kind) {
    for (const auto& [key, value] : table)
        if (key == name)
            return value;
    throw EDescriptionError("unknown " + String(kind) + " '" + String(name) + "'");
}

} // namespace

TColor ColorFromName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, TColor>, 6> kColors{{
        {"clBtnFace", TColor::clBtnFace},
        {"clWindowText", TColor::clWindowText},
        {"clWindow", TColor::clWindow},
        {"clNavy", TColor::clNavy},
        {"clWhite", TColor::clWhite},
        {"clBlack", TColor::clBlack},
    }};
    return Lookup(kColors, name, "colour");
}

QColor ToQColor(TColor color) {
    const QPalette palette = QApplication::palette();
    switch (color) {
    case TColor::clBtnFace:
        return palette.color(QPalette::Window);
    case TColor::clWindowText:
        return palette.color(QPalette::WindowText);
    case TColor::clWindow:
        return palette.color(QPalette::Base);
    case TColor::clNavy:
        return QColor(0x00, 0x00, 0x80);
    case TColor::clWhite:
        return QColor(0xff, 0xff, 0xff);
    case TColor::clBlack:
        return QColor(0x00, 0x00, 0x00);
    }
    return {};
}

TCursor CursorFromName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, TCursor>, 2> kCursors{{
        {"crDefault", TCursor::crDefault},
        {"crHandPoint", TCursor::crHandPoint},
    }};
    return Lookup(kCursors, name, "cursor");
}

TFontStyle FontStyleFromName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, TFontStyle>, 4> kStyles{{
        {"fsBold", TFontStyle::fsBold},
        {"fsItalic", TFontStyle::fsItalic},
        {"fsUnderline", TFontStyle::fsUnderline},
        {"fsStrikeOut", TFontStyle::fsStrikeOut},
    }};
    return Lookup(kStyles, name, "font style");
}

TFontStyles::TFontStyles(std::initializer_list<TFontStyle> styles) {
    for (TFontStyle style : styles)
        bits_ |= static_cast<std::uint8_t>(style);
}

TFontStyles TFontStyles::With(TFontStyle style) const {
    TFontStyles styles = *this;
    styles.bits_ |= static_cast<std::uint8_t>(style);
    return styles;
}

void TFont::SetName(String name) {
    name_ = std::move(name);
    Changed();
}

void TFont::SetHeight(int height) {
    height_ = height;
    Changed();
}

void TFont::SetColor(TColor color) {
    color_ = color;
    Changed();
}

void TFont::SetStyle(TFontStyles style) {
    style_ = style;
    Changed();
}

void TFont::Changed() {
    if (onChange_)
        onChange_();
}

QFont TFont::ToQFont() const {
    QFont font(QString::fromStdString(name_));
    // A cell height includes the internal leading, about a fifth of it for these faces.
    const int characterHeight = height_ < 0 ? -height_ : (height_ * 4 + 2) / 5;
    font.setPixelSize(std::max(1, ScaledFontPixels(characterHeight)));
    font.setBold(style_.Contains(TFontStyle::fsBold));
    font.setItalic(style_.Contains(TFontStyle::fsItalic));
    font.setUnderline(style_.Contains(TFontStyle::fsUnderline));
    font.setStrikeOut(style_.Contains(TFontStyle::fsStrikeOut));
    return font;
}

} // namespace toolkit
