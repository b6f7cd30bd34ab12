/*
 * Puts the chosen language's texts on the main window, every string fetched through s() from the
 * session. applyCaptions runs the caption table over the window, then sets the product list
 * headings and the tree filter's shop hint. Each other method refreshes one area: the basket
 * texts, the colour legend, or the archive items together with the document buttons. The Widgets
 * pointers are used as given, and filterHeader is the only one tested for null; widgets found by
 * object name are skipped when absent.
 */
#include "app/ui/mainwindowtexts.h"

#include "app/session.h"
#include "app/ui/captions.h"
#include "base/settings.h"
#include "base/settingsstore.h"
#include "base/stringnumbers.h"
#include "catalogue/additionalproducts.h"
#include "output/localisation.h"
#include "output/ui/detailpanel.h"
#include "search/productlistcolours.h"
#include "search/productlistextensions.h"
#include "search/productlistmodel.h"
#include "search/ui/colourlegend.h"
#include "search/ui/listfilterheader.h"
#include "search/ui/multiselectpanel.h"
#include "search/ui/treefiltercontroller.h"

#include <QAction>
#include <QLocale>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

namespace kx {

QString MainWindowTexts::s(int n) const
{
    return m_session.programString(n);
}

void MainWindowTexts::applyCaptions()
{
    // The applier maps string numbers through s() and also gets the right-click hint and the
    // program version, then applies every rule of the main window's caption table.
    CaptionApplier(
        m_widgets.window, [this](int n) { return s(n); }, m_session.languageValues().rightClickHint,
        Session::programVersion())
        .apply(mainWindowCaptionRules());

    applyProductListCaptions();
    // A placeholder P and a web-shop word W give the hint "P (W)".
    m_widgets.treeFilter->setShopHintPrefix(s(strings::SearchPlaceholder) + QStringLiteral(" (") +
                                            s(strings::WebShop) + u')');
}

void MainWindowTexts::applyProductListCaptions()
{
    ProductListModel* model = m_widgets.model;
    const QStringList captions = m_session.productListCaptions();
    model->setHeaderCaptions(captions);
    // Columns 0 to 3 and the information columns invite sorting by their header; the thumbnail
    // column sorts everything by type.
    QStringList toolTips;
    for (int column = 0; column < ProductList::ColumnCount; ++column) {
        // The heading is read back from the model after setHeaderCaptions, so each tip is
        // s(SortBy), a space and the caption just set.
        const QString header = model->headerData(column, Qt::Horizontal).toString();
        toolTips << s(strings::SortBy) + u' ' + header;
    }
    // These overwrites by position need ProductList::ColumnCount to be at least 15; column 4 gets
    // the packaging-unit word instead of a sort hint.
    toolTips[4] = s(strings::PackagingUnit);
    toolTips[14] = s(strings::SortAllByType);
    model->setHeaderToolTips(toolTips);
}

void MainWindowTexts::applyBasketTexts()
{
    QAction* multi = m_widgets.multiSelect->addToBasket();
    // From these inputs basketTexts decides the captions and hints of both the multi-selection
    // action and the single button, and whether the action shows.
    const bool cpq = m_session.settings().read(settings::UseCpq);
    const BasketTexts texts = basketTexts(s(strings::BasketWord), m_session.languageValues().rightClickHint,
                                          m_session.languageValues().leftToRight, Session::dealerEdition(),
                                          cpq, QStringLiteral("CPQ"));
    multi->setVisible(texts.visible);
    multi->setText(texts.multiCaption);
    multi->setToolTip(texts.multiHint);
    // The single button's visibility is the refresh's (DetailInput::basketShown).
    if (auto* single = m_widgets.detailPanel->findChild<QToolButton*>(QStringLiteral("BtnAdd2Basket"))) {
        single->setText(texts.singleCaption);
        single->setToolTip(texts.singleHint);
    }
}

void MainWindowTexts::fillColourLegend()
{
    const auto caption = [this](int n) -> QString {
        return u' ' + s(n);
    };
    ColourLegend* legend = m_widgets.legend;
    // Clearing first keeps a language switch from stacking the old entries under the new ones.
    legend->clear();
    legend->addEntry(QStringLiteral("LabelCatalogue"), caption(strings::CatalogueRange), Qt::white,
                     colours::DefaultMarker);
    // The wording is computed once and shared by the legend line, the detail panel and the filter
    // header's core-range button, so all three use the same text.
    const CoreRangeWording coreRange =
        coreRangeWording(m_session.languageValues().shopLocale, s(strings::StopwatchRange),
                         s(strings::QuicklyAvailable), m_session.globalWebRoot());
    legend->addEntry(QStringLiteral("LabelStandard"), coreRange.standardCaption, colours::CoreRangeBackground,
                     colours::CoreRangeMarker);
    m_widgets.detailPanel->setCoreRangeWording(coreRange);
    if (m_widgets.filterHeader) {
        m_widgets.filterHeader->coreRangeButton()->setToolTip(coreRange.star3Caption);
    }
    legend->addEntry(QStringLiteral("LabelXStroke"), caption(strings::XLength), colours::LengthBackground,
                     colours::LengthMarker);
    legend->addEntry(QStringLiteral("LabelKonfigurierbar"), caption(strings::Configurable),
                     colours::ConfigurableBackground, colours::ConfigurableMarker);
    legend->addEntry(QStringLiteral("LabelZubehoer"), caption(strings::Accessory),
                     colours::GroupHeadingBackground, colours::GroupHeadingMarker);
    // This line is shown only when the session reports outdated products.
    if (m_session.outdatedProducts()) {
        legend->addEntry(QStringLiteral("LabelOutdated"), caption(strings::OutdatedHint),
                         colours::OutdatedBackground, colours::OutdatedMarker);
    }
    // The customer's own numbering: its rows' colour with its marker, named as the file names it.
    const ProductListExtensions& extensions = m_session.extensions();
    // Every additional-product group with a description gets a line in its colours.
    for (int g = 1; g <= AdditionalProducts::GroupCount; ++g) {
        // Groups run from 1 to GroupCount inclusive, so group 3 gives the object name
        // LabelAdditionalProducts3; a group with an empty description gets no line.
        const QString description = extensions.groupDescription(g);
        if (!description.isEmpty()) {
            legend->addEntry(QStringLiteral("LabelAdditionalProducts%1").arg(g), u' ' + description,
                             extensions.groupFontColour(g), extensions.groupBackColour(g));
        }
    }
    if (extensions.searchKeysShown()) {
        legend->addEntry(QStringLiteral("LabelCustNoLegend"), u' ' + extensions.searchKeyDescription(),
                         extensions.searchKeyColour(), extensions.searchKeyMarkerColour());
    }
}

void MainWindowTexts::applyArchiveVersions()
{
    const QString checkCaption = s(strings::CheckForNewVersion);
    QMenu* menu = m_widgets.logoButton->menu();
    // Each item is found by name in the logo menu and shows only when its archive is available and
    // dated. A date rewrites the caption even while the item stays hidden: the check text, then
    // the date in the locale's short format in parentheses.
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
    // The plain local date is wrapped only when the archive is available, so an unavailable
    // archive hides its item and leaves its caption unchanged.
    versionItem("MNUVersionPIC", local.picturesAvailable(),
                local.picturesAvailable() ? std::optional<QDate>(local.picturesDate()) : std::nullopt);
    versionItem("MNUVersionOPINST", local.operatingInstructionsAvailable(),
                local.operatingInstructionsAvailable() ? std::optional<QDate>(local.operatingInstructionsDate())
                                                       : std::nullopt);

    // A document button served from a local archive says so; otherwise its hint tells that the
    // right mouse button offers more.
    const QString hint = m_session.languageValues().rightClickHint;
    // When the document archive is available, the button gets the local icon and the bare word as
    // tooltip; otherwise it gets the online icon and the word followed by the right-click hint.
    const auto documentButton = [&](const char* name, bool isLocal, int word, images::Document online,
                                    images::Document local) {
        auto* button = m_widgets.detailPanel->findChild<QToolButton*>(QLatin1String(name));
        if (!button) {
            return;
        }
        m_widgets.detailPanel->setDocumentIcon(QLatin1String(name), isLocal ? local : online);
        // The explicit QString gives both branches of the conditional the same type.
        button->setToolTip(isLocal ? s(word) : QString(s(word) + hint));
    };
    documentButton("BtnDataSheet", archives.datasheetAvailable(), strings::Datasheet, images::Datasheet,
                   images::DatasheetLocal);
    documentButton("BtnDocumentation", archives.catalogueAvailable(), strings::Documentation,
                   images::Documentation, images::DocumentationLocal);
}

} // namespace kx
