#pragma once

#include "Types.h"

#include <functional>
#include <string_view>

class QColor;
class QFont;

namespace toolkit {

// Colours by the names the window descriptions use; system colours follow the desktop palette.
enum class TColor { clBtnFace, clWindowText, clWindow, clNavy, clWhite, clBlack };

TColor ColorFromName(std::string_view name); // throws EDescriptionError on an unknown name
QColor ToQColor(TColor color);

enum class TCursor { crDefault, crHandPoint };
TCursor CursorFromName(std::string_view name);

enum class TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

class TFontStyles {
public:
    TFontStyles() = default;
    TFontStyles(std::initializer_list<TFontStyle> styles);
    bool Contains(TFontStyle style) const {
        return (bits_ & static_cast<std::uint8_t>(style)) != 0;
    }
    TFontStyles With(TFontStyle style) const;
    bool operator==(const TFontStyles&) const = default;

private:
    std::uint8_t bits_ = 0;
};

TFontStyle FontStyleFromName(std::string_view name);

// A control's font. Height follows the description's convention: a negative height is the
// character height in pixels at 96 dots per inch, a positive one the cell height.
class TFont {
public:
    const String& Name() const { return name_; }
    int Height() const { return height_; }
    TColor Color() const { return color_; }
    TFontStyles Style() const { return style_; }

    void SetName(String name);
    void SetHeight(int height);
    void SetColor(TColor color);
    void SetStyle(TFontStyles style);

    // The owning control repaints through this; set by the control, not by windows code.
    void SetOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

    QFont ToQFont() const;

private:
    void Changed();

    String name_ = "MS Sans Serif";
    int height_ = -11;
    TColor color_ = TColor::clWindowText;
    TFontStyles style_;
    std::function<void()> onChange_;
};

} // namespace toolkit
