#pragma once

#include <QLineEdit>
#include <QString>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "forms/number_entry.hpp"

namespace macularium::ui {

// The object name of a field's control in the forms: "field" and its id.
QString fieldName(int id);

enum class OnRefusal { FocusField, KeepFocus };

// An OK the field rule refused: its message, if it has one, in a box; then, when asked, the focus
// on the field (its text selected, ready to be typed over).
void refuseField(QWidget& dialog, const InvalidField& field, OnRefusal focus);

// Puts the focus in the first field of a dialog about to be shown, its text selected; a dialog
// whose focus is already placed keeps it.
void selectFirstField(QWidget& dialog);

// The texts of a row of fields, held while a rule reads them.
template <std::size_t N>
class FieldTexts {
 public:
    explicit FieldTexts(const std::array<QLineEdit*, N>& fields) {
        for (std::size_t i = 0; i < N; ++i) {
            texts_[i] = fields[i]->text().toStdString();
        }
    }

    std::array<std::string_view, N> views() const {
        std::array<std::string_view, N> result;
        for (std::size_t i = 0; i < N; ++i) {
            result[i] = texts_[i];
        }
        return result;
    }

 private:
    std::array<std::string, N> texts_;
};

}  // namespace macularium::ui
