#pragma once

#include <QString>
#include <QStringList>

#include "ui/drawing/canvas.hpp"

namespace macularium::ui::test {

// Writes down every call as a line of text, such as "ellipse 77,40,397,360".
class RecordingCanvas final : public Canvas {
 public:
    QStringList calls;

    void setPen(const QColor& c) override { calls << QStringLiteral("pen ") + rgb(c); }
    void setPenWidth(int units) override { calls << QStringLiteral("penWidth %1").arg(units); }
    void setBrush(const QColor& c) override { calls << QStringLiteral("brush ") + rgb(c); }
    void setTextColor(const QColor& c) override { calls << QStringLiteral("textColor ") + rgb(c); }
    void setBackgroundColor(const QColor& c) override {
        calls << QStringLiteral("background ") + rgb(c);
    }
    void ellipse(const Box& b) override { calls << QStringLiteral("ellipse ") + box(b); }
    void rectangle(const Box& b) override { calls << QStringLiteral("rectangle ") + box(b); }
    void moveTo(QPoint p) override { calls << QStringLiteral("moveTo ") + point(p); }
    void lineTo(QPoint p) override { calls << QStringLiteral("lineTo ") + point(p); }
    void textOut(QPoint p, const QString& text) override {
        calls << QStringLiteral("text %1 %2").arg(point(p), text);
    }

    // The lines drawn, as "x1,y1 x2,y2", each from a move and the line that follows it.
    QStringList lines() const {
        QStringList found;
        for (qsizetype i = 1; i < calls.size(); ++i) {
            if (calls[i].startsWith(QStringLiteral("lineTo ")) &&
                calls[i - 1].startsWith(QStringLiteral("moveTo "))) {
                found << calls[i - 1].mid(7) + QStringLiteral(" ") + calls[i].mid(7);
            }
        }
        return found;
    }

    // The index of the first call equal to the text; -1 when there is none.
    qsizetype indexOf(const QString& call) const { return calls.indexOf(call); }

 private:
    static QString rgb(const QColor& c) {
        return QStringLiteral("%1,%2,%3").arg(c.red()).arg(c.green()).arg(c.blue());
    }
    static QString box(const Box& b) {
        return QStringLiteral("%1,%2,%3,%4").arg(b.left).arg(b.top).arg(b.right).arg(b.bottom);
    }
    static QString point(QPoint p) { return QStringLiteral("%1,%2").arg(p.x()).arg(p.y()); }
};

}  // namespace macularium::ui::test
