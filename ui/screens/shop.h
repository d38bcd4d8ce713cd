#pragma once
// The octopus's shop: colours and the pieces not won yet, tried on before
// they are bought with the shells of the wallet.
#include "ui/screens/screen.h"

#include <QString>

#include <string>

class Store;

class Shop : public Screen {
    Q_OBJECT
  public:
    static constexpr const char* NAME = "shop";
    // picked: the colour or piece being tried on, or "".
    Shop(const Context& context, const std::string& picked);

    // The colour's name for a colour id, else the piece's name.
    static QString _item_name(const std::string& id);
    // "Azul: já é teu!" or "Azul: 40 conchas.".
    static QString _shop_line(const Store& app, const std::string& id);

  private:
    QWidget* header();
    QWidget* colours();
    QWidget* pieces();
    // Rebuilds the shop trying on id and says its line.
    void pick(const std::string& id);

    std::string picked_;
};
