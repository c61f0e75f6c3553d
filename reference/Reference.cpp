#include "Reference.h"

#include "ui/Layout.h"
#include "ui/Pointer.h"

Reference::Reference(QWidget* opener)
    : ui::Window(opener) {
    setObjectName(QStringLiteral("Reference"));
    ui::setUpWindow(this, QStringLiteral("Reference"), 7770, 6345, ui::Border::FixedDialog);
}

void Reference::Form_Load() {
    disableOpener();
    ui::showDefaultPointer();
}

void Reference::Form_Unload() {
    enableOpener();
}
