/*
 * Builds the main window's language table once and writes it into the controls. Each rule names an
 * object, a role and either an interface string number or a compose function. CaptionApplier
 * indexes every named object below a root by objectName in a single walk. apply then runs the
 * rules in table order: it computes each value once and writes it to all objects of that name
 * through the role's setter. Composite rules read strings, the right-click hint, the version or
 * another control's current caption through the applier, so a rule that reads a caption must come
 * after the rule that writes it.
 */
#include "app/ui/captions.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVariant>
#include <QWidget>

namespace kx {

namespace {

using Compose = std::function<QString(const CaptionSource&)>;

// Shorthand builders. The numbered forms store a string number and leave compose empty. The
// composed forms store -1 as the number, so apply always takes the compose branch for them.
CaptionRule caption(QByteArray name, int n)
{
    return {name, CaptionRole::Caption, n};
}
CaptionRule hint(QByteArray name, int n)
{
    return {name, CaptionRole::Hint, n};
}
CaptionRule keyword(QByteArray name, int n)
{
    return {name, CaptionRole::HelpKeyword, n};
}
CaptionRule caption(QByteArray name, Compose compose)
{
    return {name, CaptionRole::Caption, -1, std::move(compose)};
}
CaptionRule hint(QByteArray name, Compose compose)
{
    return {name, CaptionRole::Hint, -1, std::move(compose)};
}

// A document word followed by the right-click hint: buttons that also have a context menu.
Compose withRightClick(int n)
{
    return [n](const CaptionSource& c) -> QString {
        return c.s(n) + c.rightClickHint();
    };
}
// Qt reads the leading '&' as the mnemonic marker of the first character, so string n gets a
// keyboard accelerator on its button or menu.
Compose accelerated(int n)
{
    return [n](const CaptionSource& c) -> QString {
        return u'&' + c.s(n);
    };
}
// Joins strings with " + " between them. For example, joined({44, 14}) gives s(44) + " + " +
// s(14). The separator is added only once text is non-empty, so if the first string is empty the
// second gets no separator.
Compose joined(std::initializer_list<int> numbers)
{
    // A vector is needed because the initializer_list's backing array does not outlive this call,
    // while the lambda lives on in the static rule table.
    const std::vector<int> list(numbers);
    return [list](const CaptionSource& c) -> QString {
        QString text;
        for (const int n : list) {
            text += (text.isEmpty() ? QString() : QStringLiteral(" + ")) + c.s(n);
        }
        return text;
    };
}
// Adds one leading space before string n.
Compose spaced(int n)
{
    return [n](const CaptionSource& c) -> QString {
        return u' ' + c.s(n);
    };
}

// Entries run in vector order, and the same object can appear several times under different roles;
// BtnSpareParts, for example, gets both a caption and a right-click hint. Everything pushed after
// the literal list therefore runs after it.
std::vector<CaptionRule> buildRules()
{
    std::vector<CaptionRule> r = {
        // Captions
        caption("LabelSearchFor", 13),
        caption("BtnDocumentation", 17),
        caption("BtnDataSheet", 18),
        caption("BtnAccessories", 19),
        caption("BtnCAD", 20),
        caption("BtnCADMulti", 20),
        caption("LabelPhoto", 21),
        caption("LabelDrawing", 21),
        caption("LabelSymbol", 23),
        caption("BtnSpareParts", 24),
        caption("BtnCopyAll", 28),
        caption("BtnCopyAllMulti", 28),
        caption("BtnUserManual", 29),
        caption("BtnCompareMulti", 47),
        caption("BtnCADCompare", 47),
        caption("Label_PartsList", 53),
        caption("Label_AddToPartsList", 135),
        caption("Label01", 169),
        caption("Label02", 170),
        caption("BtnRelDataSheet", 216),
        caption("LnkLabelLocalFile", 220),
        caption("ButtonGetLocalPIC", 225),
        caption("BtnShowOnline", 247),
        // Hidden link labels whose captions other Parts read as words.
        caption("LnkLabelAccessories", 177),
        caption("LnkLabelCAD", 178),
        caption("LnkLabelDatasheet", 179),
        caption("LnkLabelCompareMulti", 181),
        caption("LnkLabelEPLAN", 182),
        caption("LnkLabelSpareParts", 184),
        // Search field placeholder
        {QByteArrayLiteral("EditID1"), CaptionRole::Placeholder, 27},
        // Hints
        hint("EditNo", 15),
        hint("BtnSettings", 49),
        hint("LanguageCB", 58),
        hint("ButtonActionOnReturn", 62),
        hint("BtnClipBrdMonitoring", 121),
        hint("ButtonAdd2Schemix", 136),
        hint("ButtonAdd2SchemixMulti", 136),
        hint("NoOfItemsInProductList", 198),
        hint("ToolButton7", 200),
        hint("MNUAlternativesCAD1", 208),
        hint("ButtonCADPreview", 214),
        hint("ButtonAutoFitProductList", 209),
        hint("BtnSpareParts", withRightClick(24)),
        hint("BtnUserManual", withRightClick(29)),
        hint("BtnCompareMulti", withRightClick(47)),
        hint("BtnCAD", withRightClick(20)),
        hint("BtnAccessories", withRightClick(19)),
        hint("BtnRelDataSheet", withRightClick(216)),
        hint("BtnCopyAll", withRightClick(28)),
        hint("Image_Sym", withRightClick(213)),
        hint("Image_SI0", withRightClick(213)),
        hint("BtnCADCompare",
             [](const CaptionSource& c) -> QString {
                 // Reads two captions that earlier rules of this list have just written, so this
                 // hint must stay below the caption rules for BtnCAD and BtnCADCompare. A control
                 // that is absent contributes an empty string.
                 return c.captionOf(QStringLiteral("BtnCAD")) + u' ' +
                        c.captionOf(QStringLiteral("BtnCADCompare"));
             }),
        hint("ButtonWhatsNew",
             [](const CaptionSource& c) -> QString { return c.s(254) + u' ' + c.programVersion(); }),
        // String holders
        keyword("BtnAccessories", 248),
        keyword("BtnExchangeInPartslist", 249),
        keyword("BtnAddToPartsList", 250),
        keyword("BtnInsertAfterInPartslist", 251),
        keyword("BtnInsertBeforeInPartslist", 251),
        keyword("BtnAdd2Basket", 252),
        keyword("BtnAdd2BasketMulti", 253),
        keyword("ButtonWhatsNew", 255),
        keyword("EditNo", 276),
        caption("BtnExchangeInPartslist", 249),
        caption("BtnInsertAfterInPartslist",
                [](const CaptionSource& c) -> QString { return c.s(251) + QStringLiteral("▼"); }),
        caption("BtnInsertAfterInPartslistMulti",
                [](const CaptionSource& c) -> QString { return c.s(251) + QStringLiteral("▼"); }),
        caption("BtnInsertBeforeInPartslist",
                [](const CaptionSource& c) -> QString { return c.s(251) + QStringLiteral("▲"); }),
        caption("BtnInsertBeforeInPartslistMulti",
                [](const CaptionSource& c) -> QString { return c.s(251) + QStringLiteral("▲"); }),
        // Menus
        caption("CB_PartNo", 14),
        caption("RET_PartNo", 14),
        caption("DMDocumenation", 17),
        caption("DO_Documentation", 17),
        caption("DMDatasheet", 18),
        caption("DO_Datasheet", 18),
        caption("DMAccessories", 19),
        caption("DO_Accessories", 19),
        caption("DO_LocalCAD", 20),
        caption("CB_Symbol", 23),
        caption("RET_Symbol", 23),
        caption("DO_Spareparts", 24),
        caption("DMSpareparts", 24),
        caption("AT_OnlineBasket", 25),
        caption("DMCopy", 28),
        caption("RET_UserManual", 29),
        caption("DMManual", 29),
        caption("CB_Designation", 43),
        caption("RET_Des", 43),
        caption("CB_Type", 44),
        caption("RET_Type", 44),
        caption("DeleteAllEntriesInPartsList", 45),
        caption("DMCompare", 47),
        caption("RET_Enabled", 62),
        caption("RET_Search", 64),
        caption("RET_PDF", 65),
        caption("RET_CAD", 66),
        caption("RET_Accessories", 67),
        caption("RET_Datasheet", 68),
        caption("RET_Add2Basket", 69),
        caption("RET_SPC", 70),
        caption("RET_PL", 71),
        caption("AT_Partslist", 71),
        caption("CB_DoNothing", 72),
        caption("RET_NoAction", 72),
        caption("PFCylMetr", 76),
        caption("PFGreifer", 77),
        caption("ENG_Greifer", 77),
        caption("PF_Ventilinsel", 78),
        caption("PF_Vakuumerz", 79),
        caption("PF_VakuumGreifer", 80),
        caption("ENG_DizOder", 82),
        caption("ENG_Rundschalt", 83),
        caption("ENG_Stossd", 84),
        caption("END_Massentr", 85),
        caption("ENG_Vereinz", 90),
        caption("ENG_Luftverb", 91),
        caption("ENG_Wartungs", 92),
        caption("ENG_Vacuum", 97),
        caption("PFSwivel", 106),
        caption("PFRodless", 107),
        caption("PFElectricalValves", 109),
        caption("PFManualValves", 113),
        caption("PFMediaValves", 114),
        caption("RET_ShippingDate", 117),
        caption("AT_ShippingDate", 117),
        caption("PFTubes", 118),
        caption("ClipboardMonitoringOnOff", 121),
        caption("PFFittings", 125),
        caption("RET_Schemix", 136),
        caption("AT_Schemix", 136),
        caption("DMSchemix", 136),
        caption("MenuItemCADOnline", 137),
        caption("DMCAD", 137),
        caption("Approvals", 145),
        caption("ApprovalsValves", 146),
        caption("ApprovalsZerurevurDrives", 147),
        caption("PFSensors", 166),
        caption("PFAirPrep", 167),
        caption("PFGuidedDrives", 172),
        caption("PFIndSensors", 180),
        caption("CB_FullProductinformation", 193),
        caption("RET_Complete", 193),
        caption("AT_Addto", 195),
        caption("CB_Copybacktoclipboard", 196),
        caption("RET_CopyToClip", 196),
        caption("DO_DirectlyOpen", 197),
        caption("MNU_WindowFlash", 199),
        caption("MNUAutoFitColumnWidthProductList", 209),
        caption("LinkSearch", 212),
        caption("ENG_PA", 232),
        caption("Media_Res", 236),
        caption("ENGFlowRate", 244),
        caption("ENG_ESS", 245),
        caption("ENGPneuSizing", 246),
        caption("ShowPDFIn", 256),
        caption("MNUShowPDFInBrowser", 257),
        caption("MNUShowPDFInDownloadsFolder", 258),
        caption("MNU_BringToFront", 261),
        caption("MNU_BringToFrontNotFocused", 262),
        caption("MNU_ShowMessageWhenPhasedOut", 263),
        // Composite menu and button texts
        caption("ButtonClose", accelerated(26)),
        caption("PF_DropDown", accelerated(99)),
        caption("Engineering_DropDown", accelerated(100)),
        caption("ButtonNewProducts", accelerated(110)),
        caption("ButtonHistory", accelerated(183)),
        caption("CB_Photo", [](const CaptionSource& c) -> QString { return c.s(21) + QStringLiteral(" 🔲"); }),
        caption("RET_Photo",
                [](const CaptionSource& c) -> QString { return c.s(21) + QStringLiteral(" 🔲"); }),
        caption("CB_LineDrawing",
                [](const CaptionSource& c) -> QString { return c.s(21) + QStringLiteral(" ◻"); }),
        caption("RET_LineDrawing",
                [](const CaptionSource& c) -> QString { return c.s(21) + QStringLiteral(" ◻"); }),
        caption(
            "RET_PDM",
            [](const CaptionSource& c) -> QString { return c.s(66) + QStringLiteral(" PartDATAManager"); }),
        caption("CB_TypePartNo", joined({44, 14})),
        caption("CB_TypePartNoDesignation", joined({44, 14, 43})),
        caption("CB_PartNoType", joined({14, 44})),
        caption("RET_PartNoType", joined({14, 44})),
        caption("CB_PartNotypeDesignation", joined({14, 44, 43})),
        caption("RET_PartNoTypeDes", joined({14, 44, 43})),
        caption("CB_PartNoTypeDesignationPU", joined({14, 44, 43, 143})),
        caption("RET_PartNoTypeDesPU", joined({14, 44, 43, 143})),
        caption("MnuDeleteHistory",
                [](const CaptionSource& c) -> QString { return c.s(183) + QStringLiteral(" - ") + c.s(45); }),
        caption("Add2PL", [](const CaptionSource& c) -> QString { return c.s(135) + QStringLiteral(".."); }),
        caption("LabelCatalogue", spaced(139)),
        caption("LabelXStroke", spaced(140)),
        caption("LabelKonfigurierbar", spaced(141)),
        caption("LabelZubehoer", spaced(142)),
        caption(
            "PR_Outlookfullinfo",
            [](const CaptionSource& c) -> QString { return QStringLiteral("Outlook [") + c.s(193) + u']'; }),
        caption(
            "RET_OutlookComplete",
            [](const CaptionSource& c) -> QString { return QStringLiteral("Outlook [") + c.s(193) + u']'; }),
        caption("CB_FullProductinformationTableLine",
                [](const CaptionSource& c) -> QString {
                    // Two spaces separate the words. With s(193) = "A" and s(194) = "B" the result
                    // is "A  [B]", and the same text goes to the RET_ twin below.
                    return c.s(193) + QStringLiteral("  [") + c.s(194) + u']';
                }),
        caption("RET_CompleteTableline",
                [](const CaptionSource& c) -> QString {
                    return c.s(193) + QStringLiteral("  [") + c.s(194) + u']';
                }),
        caption("PR_Worddocument",
                [](const CaptionSource& c) -> QString { return QStringLiteral("Word [") + c.s(194) + u']'; }),
        caption("RET_WordComplete",
                [](const CaptionSource& c) -> QString { return QStringLiteral("Word [") + c.s(194) + u']'; }),
        caption(
            "PR_Outlookmailtableline",
            [](const CaptionSource& c) -> QString { return QStringLiteral("Outlook [") + c.s(194) + u']'; }),
        caption(
            "RET_OutlookTableLine",
            [](const CaptionSource& c) -> QString { return QStringLiteral("Outlook [") + c.s(194) + u']'; }),
        caption(
            "CopyA4",
            [](const CaptionSource& c) -> QString { return QStringLiteral("Outlook [") + c.s(194) + u']'; }),
        caption("OutlookCopyAll",
                [](const CaptionSource& c) -> QString {
                    // This text is the copy word, an arrow and string 193 in brackets.
                    // CopyOutlookTableLine below differs only in using string 194.
                    return c.s(28) + QStringLiteral(" -> Outlook [") + c.s(193) + u']';
                }),
        caption("CopyOutlookTableLine",
                [](const CaptionSource& c) -> QString {
                    return c.s(28) + QStringLiteral(" -> Outlook [") + c.s(194) + u']';
                }),
        caption("CopyTableLine",
                [](const CaptionSource& c) -> QString {
                    return c.s(28) + QStringLiteral(" [") + c.s(194) + u']';
                }),
        caption("CopySearch",
                [](const CaptionSource& c) -> QString { return c.s(27) + QStringLiteral(" -> ") + c.s(28); }),
        caption("OutlookSearch",
                [](const CaptionSource& c) -> QString { return c.s(27) + QStringLiteral(" -> Outlook"); }),
        caption("FFSearch",
                [](const CaptionSource& c) -> QString { return c.s(27) + QStringLiteral(" -> Firefox"); }),
        caption("CHSearch",
                [](const CaptionSource& c) -> QString { return c.s(27) + QStringLiteral(" -> Chrome"); }),
        caption("IESearch",
                [](const CaptionSource& c) -> QString {
                    return c.s(27) + QStringLiteral(" -> Internet Explorer");
                }),
        caption("EDSearch",
                [](const CaptionSource& c) -> QString { return c.s(27) + QStringLiteral(" -> Edge"); }),
    };
    // Twelve function-key rules. For f = 3 the object name is "F" + "3" = "F3" and the text is
    // s(200) + " F3"; each lambda captures its own f by value.
    for (int f = 1; f <= 12; ++f) {
        r.push_back(caption("F" + QByteArray::number(f), [f](const CaptionSource& c) -> QString {
            return c.s(200) + QStringLiteral(" F") + QString::number(f);
        }));
    }
    // Copy-link items read the caption of LinkSearch, set above.
    for (const char* name : {"CopyLinkDocumentation", "CopyLinkDataSheet", "CopyLinkRelDataSheet",
                             "CopyLinkSpareParts", "CopyLinkCAD", "CopyLinkAccessories", "CopyLinkManual",
                             "CopyLinkAdd2Basket", "CopyLinkPhoto", "CopyLinkProductCompare"}) {
        // These run after the literal list, so LinkSearch already holds string 212 when they read
        // it. All ten items get that same text.
        r.push_back(caption(name, [](const CaptionSource& c) -> QString {
            return c.captionOf(QStringLiteral("LinkSearch"));
        }));
    }
    // The document menus: for each kind its word W gives copy, Outlook, browser, QR and download items.
    struct DocumentMenu
    {
        // Interface string number of the document kind's word.
        int word;
        // Object-name suffix shared by all of this kind's menu items.
        const char* suffix;
        // Whether the kind gets a "QRCopy" item.
        bool qr;
        // Whether the kind gets a download item. In the table below only the two data-sheet kinds
        // set it.
        bool download;
    };
    // Eight kinds. Each gets a Copy item, an Outlook item and four browser items, plus a QR item
    // and a download item when its flags say so. Add2Basket sets neither flag.
    static const DocumentMenu menus[] = {{18, "DataSheet", true, true},    {216, "RelDataSheet", true, true},
                                         {29, "UserManual", true, false},  {24, "SpareParts", true, false},
                                         {19, "Accessories", true, false}, {17, "Documentation", true, false},
                                         {20, "CAD", true, false},         {25, "Add2Basket", false, false}};
    for (const DocumentMenu& m : menus) {
        const int w = m.word;
        const QByteArray suffix(m.suffix);
        // For DataSheet (word 18) this names "CopyDataSheet", whose text is s(18) + " -> " +
        // s(28).
        r.push_back(caption("Copy" + suffix, [w](const CaptionSource& c) -> QString {
            return c.s(w) + QStringLiteral(" -> ") + c.s(28);
        }));
        r.push_back(caption("Outlook" + suffix, [w](const CaptionSource& c) -> QString {
            return c.s(w) + QStringLiteral(" -> Outlook");
        }));
        // Each prefix and tail pair adds one item. Prefix "FF" with suffix "CAD", for example,
        // names "FFCAD". The tail becomes a QString once per pair and each lambda captures its own
        // copy.
        for (const auto& [prefix, browser] :
             {std::pair{"FF", " -> Firefox"}, std::pair{"CH", " -> Chrome"},
              std::pair{"IE", " -> Internet Explorer"}, std::pair{"ED", " -> Edge"}}) {
            const QString tail = QString::fromLatin1(browser);
            r.push_back(caption(prefix + suffix,
                                [w, tail](const CaptionSource& c) -> QString { return c.s(w) + tail; }));
        }
        if (m.qr) {
            r.push_back(caption("QRCopy" + suffix, [w](const CaptionSource& c) -> QString {
                return QStringLiteral("QR ") + c.s(w) + QStringLiteral(" -> ") + c.s(28);
            }));
        }
        if (m.download) {
            // Only DataSheet and RelDataSheet reach this line. The item names spell "Datasheet"
            // with a lower-case 's', unlike the suffixes, so they are mapped explicitly rather
            // than built from the suffix.
            const QByteArray item =
                suffix == "DataSheet" ? QByteArray("DownloadDatasheet") : QByteArray("DownloadRelDatasheet");
            r.push_back(caption(item, [w](const CaptionSource& c) -> QString {
                return c.s(w) + QStringLiteral(" -> Download");
            }));
        }
    }
    // Product comparison: its copy item has a name of its own and its QR item is "QR " + W.
    r.push_back(caption("MenuItemProductCompare", [](const CaptionSource& c) -> QString {
        return c.s(47) + QStringLiteral(" -> ") + c.s(28);
    }));
    r.push_back(caption("OutlookProductCompare", [](const CaptionSource& c) -> QString {
        return c.s(47) + QStringLiteral(" -> Outlook");
    }));
    r.push_back(caption("FFProductCompare", [](const CaptionSource& c) -> QString {
        return c.s(47) + QStringLiteral(" -> Firefox");
    }));
    r.push_back(caption("CHProductCompare", [](const CaptionSource& c) -> QString {
        return c.s(47) + QStringLiteral(" -> Chrome");
    }));
    r.push_back(caption("IEProductCompare", [](const CaptionSource& c) -> QString {
        return c.s(47) + QStringLiteral(" -> Internet Explorer");
    }));
    r.push_back(caption("EDProductCompare", [](const CaptionSource& c) -> QString {
        return c.s(47) + QStringLiteral(" -> Edge");
    }));
    // Unlike the QR items built from the table, this one has no arrow and no copy word.
    r.push_back(caption("QRCopyProductCompare",
                        [](const CaptionSource& c) -> QString { return QStringLiteral("QR ") + c.s(47); }));
    return r;
}

} // namespace

// A function-local static, so the table is built on the first call only. C++ guarantees that
// initialisation runs once, and every later call returns the same vector.
const std::vector<CaptionRule>& mainWindowCaptionRules()
{
    static const std::vector<CaptionRule> rules = buildRules();
    return rules;
}

// findChildren searches recursively, so nested widgets, menus and actions in the tree are all
// indexed. Objects with an empty name are skipped. Objects that share a name are listed together,
// and each rule for that name writes all of them.
CaptionApplier::CaptionApplier(QObject* root, std::function<QString(int)> strings, QString rightClickHint,
                               QString version)
    : m_strings(std::move(strings)), m_rightClickHint(std::move(rightClickHint)),
      m_version(std::move(version))
{
    // One walk over the object tree instead of a search per rule.
    const QList<QObject*> objects = root->findChildren<QObject*>();
    for (QObject* object : objects) {
        if (!object->objectName().isEmpty()) {
            m_objects[object->objectName()].append(object);
        }
    }
    // findChildren never returns root itself, so root is added here when it has a name.
    if (!root->objectName().isEmpty()) {
        m_objects[root->objectName()].append(root);
    }
}

// A rule whose object name is not in the index is skipped. The value is computed before the
// writes, and compose receives this applier, so captionOf in a later rule sees what earlier rules
// wrote.
void CaptionApplier::apply(const std::vector<CaptionRule>& rules)
{
    for (const CaptionRule& rule : rules) {
        // The table's QByteArray names are read as Latin-1 to match the QString keys of the index.
        const auto it = m_objects.constFind(QString::fromLatin1(rule.objectName));
        if (it == m_objects.constEnd()) {
            continue;
        }
        const QString value = rule.compose ? rule.compose(*this) : s(rule.string);
        for (QObject* object : *it) {
            setText(object, rule.role, value);
        }
    }
}

// Reads the first object registered under the name, in findChildren order. An unknown name gives
// an empty string.
QString CaptionApplier::captionOf(const QString& objectName) const
{
    const auto it = m_objects.constFind(objectName);
    return it == m_objects.constEnd() || it->isEmpty() ? QString() : text(it->first(), CaptionRole::Caption);
}

// Checks the types in the same order as setText, so a value written for a role reads back
// unchanged. QAction is checked before the widget types, and any other object falls back to a
// dynamic property.
QString CaptionApplier::text(const QObject* object, CaptionRole role)
{
    switch (role) {
    case CaptionRole::Caption:
        if (const auto* action = qobject_cast<const QAction*>(object)) {
            return action->text();
        }
        if (const auto* button = qobject_cast<const QAbstractButton*>(object)) {
            return button->text();
        }
        if (const auto* label = qobject_cast<const QLabel*>(object)) {
            return label->text();
        }
        if (const auto* group = qobject_cast<const QGroupBox*>(object)) {
            return group->title();
        }
        if (const auto* menu = qobject_cast<const QMenu*>(object)) {
            return menu->title();
        }
        // property() gives an invalid QVariant when no such property exists, which converts to an
        // empty string.
        return object->property("text").toString();
    // An object that is neither an action nor a widget has no tool tip, so the result is empty.
    case CaptionRole::Hint:
        if (const auto* action = qobject_cast<const QAction*>(object)) {
            return action->toolTip();
        }
        if (const auto* widget = qobject_cast<const QWidget*>(object)) {
            return widget->toolTip();
        }
        return {};
    case CaptionRole::Placeholder:
        if (const auto* edit = qobject_cast<const QLineEdit*>(object)) {
            return edit->placeholderText();
        }
        return {};
    // The keyword lives in a dynamic property, so any QObject can hold one.
    case CaptionRole::HelpKeyword:
        return object->property("helpKeyword").toString();
    }
    return {};
}

// Mirrors text(). For the Caption role, an object that is none of the listed types gets a "text"
// property, which Qt creates as a dynamic property if the class has none. For the Hint and
// Placeholder roles, an unsuitable object is left untouched.
void CaptionApplier::setText(QObject* object, CaptionRole role, const QString& value)
{
    switch (role) {
    case CaptionRole::Caption:
        if (auto* action = qobject_cast<QAction*>(object)) {
            action->setText(value);
        } else if (auto* button = qobject_cast<QAbstractButton*>(object)) {
            button->setText(value);
        } else if (auto* label = qobject_cast<QLabel*>(object)) {
            label->setText(value);
        } else if (auto* group = qobject_cast<QGroupBox*>(object)) {
            group->setTitle(value);
        } else if (auto* menu = qobject_cast<QMenu*>(object)) {
            menu->setTitle(value);
        } else {
            object->setProperty("text", value);
        }
        break;
    case CaptionRole::Hint:
        if (auto* action = qobject_cast<QAction*>(object)) {
            action->setToolTip(value);
        } else if (auto* widget = qobject_cast<QWidget*>(object)) {
            widget->setToolTip(value);
        }
        break;
    case CaptionRole::Placeholder:
        if (auto* edit = qobject_cast<QLineEdit*>(object)) {
            edit->setPlaceholderText(value);
        }
        break;
    case CaptionRole::HelpKeyword:
        object->setProperty("helpKeyword", value);
        break;
    }
}

} // namespace kx
