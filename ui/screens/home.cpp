#include "ui/screens/home.h"

#include "ui/kit/kit.h"

#include <QLabel>

Home::Home(const Context& context) : Screen(context) {
    add(Kit::_label("Maralume", 96, true));
}
