#pragma once
// The atlas window's filter pop-up: five fixed entries (regulatory documents, a separator, all aerodrome charts,
// within 60 and 120 NM of home), then, when the main document has routes, a separator and one entry per route.
// Entries answer as filter values 1 to 5 (the value of "LastSelectedAtlasFilter"). Main thread.
#include <QComboBox>
#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

class MyDocument;
class MyRoute;

class MyFilterPopUpController : public QObject {
    Q_OBJECT
public:
    // The pop-up's index of each fixed entry.
    static constexpr int kRegulatoryIndex = 0;
    static constexpr int kAllChartsIndex = 2;
    static constexpr int kAroundHome60Index = 3;
    static constexpr int kAroundHome120Index = 4;
    static constexpr int kFirstRouteIndex = 6;

    explicit MyFilterPopUpController(QObject* parent = nullptr);

    // The pop-up with its five fixed entries; its choices by the user are sent on as the pop-up's action.
    void setPopUpButton(QComboBox* popUpButton);
    QComboBox* popUpButton() const { return _outletPopUpButton; }

    MyDocument* document() const { return _document; }
    // Nothing when unchanged; otherwise the route entries are rebuilt.
    void setDocument(MyDocument* document);
    // Rebuilds the route entries, keeping the selected route when it still exists, else falling back to all
    // charts and sending the action.
    void reloadDocument();

    // 1 to 5; an index that is not a filter is logged and answers 1.
    int selectedItem() const;
    std::shared_ptr<MyRoute> selectedRoute() const;
    // Selects the entry of the value (and of the route for 5); a route no longer listed selects all charts and
    // sends the action.
    void selectItem(int item, const std::shared_ptr<MyRoute>& route);

signals:
    // The pop-up's action, sent to its target (the atlas window).
    void action();

private:
    QPointer<QComboBox> _outletPopUpButton;
    QPointer<MyDocument> _document;
    std::vector<std::shared_ptr<MyRoute>> _routeArray;
};
