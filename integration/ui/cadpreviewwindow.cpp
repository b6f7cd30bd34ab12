/*
 * Hosts the 3-D preview in a tool window whose browser is created only when it is first needed.
 * showPreview() stores the address and the title; while no browser exists it starts a single-shot
 * zero-interval timer, and timer1Timer() then builds the browser, adds its widget to the inner box
 * and loads the stored address. The window's own factory comes first; otherwise the factory
 * registered through setDefaultPreviewBrowserFactory() is used, and when none is registered
 * AddressPreview shows the address as a link. The two buttons only emit signals, and the owner of
 * the window answers them.
 */
#include "integration/ui/cadpreviewwindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>


namespace kx {

namespace {


// Without a web engine the window still tells where the preview lives.
class AddressPreview final : public PreviewBrowser
{
public:
    // The label is parented to the given widget, so Qt deletes it with that widget, not with this
    // object.
    explicit AddressPreview(QWidget* parent) : m_label(new QLabel(parent))
    {
        m_label->setObjectName(QStringLiteral("WVBrowser1"));
        m_label->setWordWrap(true);
        m_label->setAlignment(Qt::AlignCenter);
        m_label->setOpenExternalLinks(true);
        m_label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    }
    QWidget* widget() override { return m_label; }
    void load(const QUrl& url) override
    {
        // The link target uses the fully encoded form and the visible text the readable form; both
        // are HTML-escaped so that '&' or '<' in an address cannot break the markup.
        m_label->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                             .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), url.toString().toHtmlEscaped()));
    }

private:
    QLabel* m_label;
};

PreviewBrowserFactory& registeredFactory()
{
    // A function-local static; it stays an empty function until a factory is registered.
    static PreviewBrowserFactory factory;
    return factory;
}

} // namespace

void setDefaultPreviewBrowserFactory(PreviewBrowserFactory factory)
{
    registeredFactory() = std::move(factory);
}

std::unique_ptr<PreviewBrowser> makeDefaultPreviewBrowser(QWidget* parent, const QString& userAgent)
{
    // An empty std::function tests false, so the address panel is used when nothing is registered.
    if (registeredFactory()) {
        return registeredFactory()(parent, userAgent);
    }
    return std::make_unique<AddressPreview>(parent);
}

CadPreviewWindow::CadPreviewWindow(QString userAgent, PreviewBrowserFactory factory, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_userAgent(std::move(userAgent)), m_factory(std::move(factory))
{
    setObjectName(QStringLiteral("FormCADPreview"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    auto* update = new QToolButton(this);
    update->setObjectName(QStringLiteral("ButtonUpdatePreview"));
    update->setText(QStringLiteral("\u21BB"));
    m_align = new QToolButton(this);
    m_align->setObjectName(QStringLiteral("BtnAlign3DWindow"));
    m_align->setText(QStringLiteral("\u21E4"));
    m_align->setCheckable(true);
    buttons->addWidget(update);
    buttons->addWidget(m_align);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    m_parentBox = new QWidget(this);
    m_parentBox->setObjectName(QStringLiteral("WVWindowParent1"));
    auto* box = new QVBoxLayout(m_parentBox);
    box->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_parentBox, 1);
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setSingleShot(true);
    // A zero interval fires once control returns to the event loop, so the browser is created
    // after the showing of the window has been processed.
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, &CadPreviewWindow::timer1Timer);
    connect(update, &QToolButton::clicked, this, &CadPreviewWindow::updateRequested);
    connect(m_align, &QToolButton::toggled, this, &CadPreviewWindow::alignChanged);
}

CadPreviewWindow::~CadPreviewWindow() = default;

bool CadPreviewWindow::aligned() const
{
    return m_align->isChecked();
}

void CadPreviewWindow::setAligned(bool aligned)
{
    m_align->setChecked(aligned);
}

void CadPreviewWindow::showPreview(const QUrl& url, const QString& caption)
{
    m_url = url;
    setWindowTitle(caption);
    // Calls made before the timer fires only restart it, and m_url keeps the last address, so only
    // that address is loaded.
    if (m_browser) {
        m_browser->load(url);
    } else {
        // The browser is made once the window is on screen; the timer loads the page then.
        m_timer->start();
    }
}

void CadPreviewWindow::timer1Timer()
{
    if (!m_browser) {
        m_browser = m_factory ? m_factory(m_parentBox, m_userAgent) : makeDefaultPreviewBrowser(m_parentBox, m_userAgent);
        // This relies on the box layout that the constructor set on m_parentBox.
        m_parentBox->layout()->addWidget(m_browser->widget());
    }
    // An invalid address still creates the browser but loads nothing.
    if (m_url.isValid()) {
        m_browser->load(m_url);
    }
}

} // namespace kx
