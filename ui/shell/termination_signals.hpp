#pragma once

#include <QObject>

class QSocketNotifier;

namespace macularium::ui {

// SIGTERM, SIGHUP and SIGINT brought into the event loop: the handler only writes the signal's
// number into a pipe, whose reading end the loop watches. While this lives the signals no longer
// end the program at once; received() says which came, and the program decides how to end.
class TerminationSignals final : public QObject {
    Q_OBJECT

 public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // Whether the signals are caught: false when the pipe could not be made.
    bool isActive() const { return notifier_ != nullptr; }

 signals:
    void received(int signalNumber);

 private:
    void readSignals();

    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace macularium::ui
