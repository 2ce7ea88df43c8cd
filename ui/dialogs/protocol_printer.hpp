#pragma once

#include <QPageLayout>
#include <QString>

#include "core/observation.hpp"

class QWidget;

namespace macularium::ui {

// Prints an observation's protocol on a page of the given layout. The real program offers Qt's
// print preview, from which it goes to a printer or to a PDF file; tests note what was asked.
class ProtocolPrinter {
 public:
    virtual ~ProtocolPrinter() = default;

    // The name is the document's, from which a PDF file's name is proposed.
    virtual void print(QWidget* owner, const Observation& obs, const QPageLayout& page,
                       const QString& name) = 0;
};

}  // namespace macularium::ui
