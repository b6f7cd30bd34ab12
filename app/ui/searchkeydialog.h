#pragma once

#include <QObject>
#include <functional>

namespace kx {

class Add2AdditionalSearchKeyForm;
class MainWindow;
class Session;
struct SearchKeyFormInput;

// BtnAddToAddSearchKeyClick: opens the additional-search-key dialog for the focused row and
// writes what it gives back into the data folder and into the row in memory.
class SearchKeyDialog : public QObject
{
    Q_OBJECT
public:
    SearchKeyDialog(MainWindow& window, Session& session);

    // Tests answer the dialog instead of a user; returns the dialog's result code.
    using Runner = std::function<int(Add2AdditionalSearchKeyForm&)>;
    void setRunner(Runner runner) { m_runner = std::move(runner); }

    void open();

private:
    SearchKeyFormInput input() const;

    MainWindow& m_window;
    Session& m_session;
    Runner m_runner;
};

} // namespace kx
