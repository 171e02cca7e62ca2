// Velmora — French for what Qt draws itself: standard buttons, file, colour and font choosers,
// the context menus of text fields.
#pragma once

#include <QString>

namespace velmora {

// Makes French (France) the default locale, then installs Qt's French translations from `folder`
// (Qt's translations folder when empty), replacing those a previous call installed. Returns false
// when they are not there: Qt's own texts then stay in English and nothing else changes, silently,
// since a system without the translations package is not an error of the user's.
bool installQtFrench(const QString &folder = {});

} // namespace velmora
