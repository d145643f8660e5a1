#pragma once
// The about window: the application's name, version and build, and where its data come from. Made the first
// time the user opens it, then kept.
#include <QObject>
#include <QPointer>
#include <QWidget>

class QLabel;

class MyAboutWindowController : public QObject {
    Q_OBJECT
public:
    explicit MyAboutWindowController(QObject* parent = nullptr);
    ~MyAboutWindowController() override;

    // Loads the window on first use.
    void loadWindow();
    // Centres the window on the screen, then shows it.
    void showWindow();
    QWidget* window() const { return _window; }
    QLabel* versionLabel() const { return _outletVersionLabel; }

    // "Version <short version> (<build>)"; the build is followed by "/<built-in number>" when its leading number
    // is not the built-in version number.
    static QString versionLabelText(const QString& shortVersion, const QString& build);
    // The number at the start of the text (after blanks), or -1 when there is none.
    static double doubleFromString(const QString& text);

private:
    void windowDidLoad();
    void updateVersionLabel();

    QPointer<QWidget> _window;
    QLabel* _outletVersionLabel = nullptr;
};
