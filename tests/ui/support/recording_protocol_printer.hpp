#pragma once

#include <QPageLayout>

#include <vector>

#include "core/observation.hpp"
#include "ui/dialogs/protocol_printer.hpp"

namespace macularium::ui::test {

// Notes every protocol the program asks to print, with its page.
class RecordingProtocolPrinter final : public ProtocolPrinter {
 public:
    struct Printed {
        Observation obs;
        QPageLayout page;
        QString name;
    };
    std::vector<Printed> printed;

    void print(QWidget*, const Observation& obs, const QPageLayout& page,
               const QString& name) override {
        printed.push_back({obs, page, name});
    }
};

}  // namespace macularium::ui::test
