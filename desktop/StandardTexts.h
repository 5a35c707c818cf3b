#pragma once

#include <memory>

class QLocale;
class QTranslator;

namespace desktop {

// Puts Qt's own texts (standard context menus, file dialogs, message-box buttons) into the
// language of the locale, from the qtbase translations installed beside Qt. The texts stay
// translated while the returned translator lives; without a translation for the locale (the C
// locale, or the translations not installed) Qt keeps its English and this returns null.
std::unique_ptr<QTranslator> InstallStandardTexts(const QLocale& locale);

} // namespace desktop
