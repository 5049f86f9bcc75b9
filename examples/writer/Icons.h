// The writer's toolbar icons: the desktop's icon theme where it has one,
// otherwise small drawings in the palette's text colour.
#pragma once

#include <QColor>
#include <QIcon>

namespace Icons {

QIcon newDocument();
QIcon open();
QIcon save();
QIcon undo();
QIcon redo();
QIcon bold();
QIcon italic();
QIcon underline();
// An "A" over a bar of color.
QIcon textColor(const QColor& color);
QIcon align(Qt::Alignment alignment);
QIcon bulletList();
QIcon numberedList();

}  // namespace Icons
