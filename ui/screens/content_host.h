#pragma once
// The host name of the server the daily question file comes from, as the
// parents area names it.
#include <QString>

QString content_host();
