#pragma once

#include <QPageLayout>

#include "core/observation.hpp"

class QWidget;

namespace macularium::ui {

// Prints an observation's protocol on a page of the given layout. The real program offers Qt's
// print preview, from which it goes to a printer or to a PDF file; tests note what was asked.
class ProtocolPrinter {
 public:
    virtual ~ProtocolPrinter() = default;

    virtual void print(QWidget* owner, const Observation& obs, const QPageLayout& page) = 0;
};

}  // namespace macularium::ui
