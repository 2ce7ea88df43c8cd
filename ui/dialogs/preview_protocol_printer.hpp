#pragma once

#include "ui/dialogs/protocol_printer.hpp"

namespace macularium::ui {

// The protocol in Qt's print preview; its print button opens the print dialog, where a printer
// or a PDF file is chosen (with no printer installed, it asks for the PDF file at once).
class PreviewProtocolPrinter final : public ProtocolPrinter {
 public:
    void print(QWidget* owner, const Observation& obs, const QPageLayout& page,
               const QString& name) override;
};

}  // namespace macularium::ui
