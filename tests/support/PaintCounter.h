#pragma once
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <map>
#include <string>

namespace testsupport {

// Counts the paint events of a widget and the widgets inside it, by object
// name, for as long as it lives.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget& root) : root_(&root) { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintCounter() override { QCoreApplication::instance()->removeEventFilter(this); }

    // Paints that updates asked for before now are delivered before the
    // count is read.
    static void deliverPendingPaints() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    int total() const {
        int sum = 0;
        for (const auto& [name, count] : paints_) sum += count;
        return sum;
    }
    int of(const std::string& objectName) const {
        const auto found = paints_.find(objectName);
        return found == paints_.end() ? 0 : found->second;
    }
    void reset() { paints_.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && root_ && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget == root_ || root_->isAncestorOf(widget)) ++paints_[widget->objectName().toStdString()];
        }
        return false;
    }

private:
    QPointer<QWidget> root_;
    std::map<std::string, int> paints_;
};

// One tick of a timer now, as its period would bring it.
inline void tickNow(QTimer& timer) { QMetaObject::invokeMethod(&timer, "timeout"); }

} // namespace testsupport
