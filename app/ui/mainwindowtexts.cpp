#include "app/ui/mainwindowtexts.h"

#include "app/session.h"
#include "app/ui/captions.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "output/localisation.h"
#include "output/ui/detailpanel.h"
#include "search/productlistcolours.h"
#include "search/productlistmodel.h"
#include "search/ui/colourlegend.h"
#include "search/ui/multiselectpanel.h"
#include "search/ui/treefiltercontroller.h"

#include <QAction>
#include <QLocale>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

namespace kx {

namespace {
// Interface strings used here beyond the caption table.
constexpr int kStringPartNo = 14;
constexpr int kStringDesignation = 43;
constexpr int kStringType = 44;
constexpr int kStringPackingUnit = 144;
constexpr int kStringPackingUnitHint = 143;
constexpr int kStringCatalogue = 139;
constexpr int kStringXStroke = 140;
constexpr int kStringConfigurable = 141;
constexpr int kStringAccessories = 142;
constexpr int kStringShopOption = 74;
constexpr int kStringSearchPlaceholder = 27;
constexpr int kStringSortBy = 228;
constexpr int kStringSortAllByType = 229;
constexpr int kStringOutdatedHint = 176;
constexpr int kStringCheckForNewVersion = 39;
constexpr int kStringDatasheetWord = 18;
constexpr int kStringDocumentationWord = 17;
} // namespace

QString MainWindowTexts::s(int n) const
{
    return m_session.programString(n);
}

void MainWindowTexts::applyCaptions()
{
    CaptionApplier(
        m_widgets.window, [this](int n) { return s(n); }, m_session.languageValues().rightClickHint,
        Session::programVersion())
        .apply(mainWindowCaptionRules());

    ProductListModel* model = m_widgets.model;
    QStringList captions = defaultProductListCaptions();
    captions[1] = s(kStringType);
    captions[2] = s(kStringPartNo);
    captions[3] = s(kStringDesignation);
    captions[4] = s(kStringPackingUnit);
    model->setHeaderCaptions(captions);
    // Columns 0 to 3 and the information columns invite sorting by their header; the thumbnail
    // column sorts everything by type.
    QStringList toolTips;
    for (int column = 0; column < ProductList::ColumnCount; ++column) {
        const QString header = model->headerData(column, Qt::Horizontal).toString();
        toolTips << s(kStringSortBy) + u' ' + header;
    }
    toolTips[4] = s(kStringPackingUnitHint);
    toolTips[14] = s(kStringSortAllByType);
    model->setHeaderToolTips(toolTips);
    m_widgets.treeFilter->setShopHintPrefix(s(kStringSearchPlaceholder) + QStringLiteral(" (") +
                                            s(kStringShopOption) + u')');
}

void MainWindowTexts::applyBasketTexts()
{
    QAction* multi = m_widgets.multiSelect->addToBasket();
    const bool cpq = m_session.settings().read(settings::UseCpq);
    const BasketTexts texts = basketTexts(s(text::BasketWord), m_session.languageValues().rightClickHint,
                                          m_session.languageValues().leftToRight, Session::dealerEdition(),
                                          cpq, QStringLiteral("CPQ"));
    multi->setVisible(texts.visible);
    multi->setText(texts.multiCaption);
    multi->setToolTip(texts.multiHint);
}

void MainWindowTexts::fillColourLegend()
{
    const auto caption = [this](int n) -> QString {
        return u' ' + s(n);
    };
    ColourLegend* legend = m_widgets.legend;
    legend->clear();
    legend->addEntry(QStringLiteral("LabelCatalogue"), caption(kStringCatalogue), Qt::white,
                     colours::DefaultMarker);
    const CoreRangeWording coreRange =
        coreRangeWording(m_session.languageValues().shopLocale, s(text::StopwatchRange),
                         s(text::QuicklyAvailable), m_session.globalWebRoot());
    legend->addEntry(QStringLiteral("LabelStandard"), coreRange.standardCaption, colours::CoreRangeBackground,
                     colours::CoreRangeMarker);
    legend->addEntry(QStringLiteral("LabelXStroke"), caption(kStringXStroke), colours::LengthBackground,
                     colours::LengthMarker);
    legend->addEntry(QStringLiteral("LabelKonfigurierbar"), caption(kStringConfigurable),
                     colours::ConfigurableBackground, colours::ConfigurableMarker);
    legend->addEntry(QStringLiteral("LabelZubehoer"), caption(kStringAccessories),
                     colours::GroupHeadingBackground, colours::GroupHeadingMarker);
    if (m_session.outdatedProducts()) {
        legend->addEntry(QStringLiteral("LabelOutdated"), caption(kStringOutdatedHint),
                         colours::OutdatedBackground, colours::OutdatedMarker);
    }
}

void MainWindowTexts::applyArchiveVersions()
{
    const QString checkCaption = s(kStringCheckForNewVersion);
    QMenu* menu = m_widgets.logoButton->menu();
    const auto versionItem = [&](const char* name, bool available, const std::optional<QDate>& date) {
        if (QAction* item = menu->findChild<QAction*>(QLatin1String(name))) {
            item->setVisible(available && date.has_value());
            if (date) {
                item->setText(checkCaption + QStringLiteral(" (") +
                              QLocale().toString(*date, QLocale::ShortFormat) + u')');
            }
        }
    };
    const DocumentArchives& archives = m_session.documentArchives();
    versionItem("MNUVersionDAT", archives.datasheetAvailable(), archives.datasheetDate());
    versionItem("MNUVersionCAT", archives.catalogueAvailable(), archives.catalogueDate());
    const LocalArchives& local = m_session.archives();
    versionItem("MNUVersionPIC", local.picturesAvailable(),
                local.picturesAvailable() ? std::optional<QDate>(local.picturesDate()) : std::nullopt);

    // A document button served from a local archive says so; otherwise its hint tells that the
    // right mouse button offers more.
    const QString hint = m_session.languageValues().rightClickHint;
    const auto documentButton = [&](const char* name, bool isLocal, int word) {
        auto* button = m_widgets.detailPanel->findChild<QToolButton*>(QLatin1String(name));
        if (!button) {
            return;
        }
        button->setIcon(isLocal ? button->style()->standardIcon(QStyle::SP_DriveHDIcon) : QIcon());
        button->setToolButtonStyle(isLocal ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextOnly);
        button->setToolTip(isLocal ? s(word) : QString(s(word) + hint));
    };
    documentButton("BtnDataSheet", archives.datasheetAvailable(), kStringDatasheetWord);
    documentButton("BtnDocumentation", archives.catalogueAvailable(), kStringDocumentationWord);
}

} // namespace kx
