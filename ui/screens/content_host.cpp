/*
 * Takes the host from the content URL, which the environment can override.
 */
#include "ui/screens/content_host.h"

#include <QUrl>

QString content_host() {
    return QUrl(qEnvironmentVariable("MARALUME_CONTENT_URL", "https://conteudos.maralume.pt"))
        .host();
}
