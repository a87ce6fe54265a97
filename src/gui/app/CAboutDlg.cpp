#include "gui/app/CAboutDlg.h"

#include "core/util/Version.h"
#include "gui/common/ControlNames.h"
#include "gui/common/PicturePixmap.h"
#include "gui/common/SvgIcon.h"
#include "gui/common/WindowPlacement.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qelvar {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(controls::kAboutDialog);
    setWindowTitle(QStringLiteral("About Qelvar Ver") + QLatin1String(kShortVersion));
    setFont(QFont(QStringLiteral("Times New Roman"), 14));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Icon160"));
    icon->setPixmap(SvgIcon(QStringLiteral(":/icons/app.svg")).pixmap(32, 32));
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("Logo144"));
    logo->setPixmap(PicturePixmap(QStringLiteral(":/icons/logo.svg")));
    auto* name = new QLabel(QStringLiteral("Qelvar Ver.") + QLatin1String(kShortVersion), this);
    name->setAlignment(Qt::AlignCenter);
    auto* date = new QLabel(QString::fromLatin1(kReleaseDate), this);
    date->setObjectName(QStringLiteral("ReleaseDate"));
    date->setAlignment(Qt::AlignCenter);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(controls::kOk);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(logo);
    auto* texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(date);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(texts);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    FitCaption(*this);
}

} // namespace qelvar
