// Qt's drag and drop for the editor widget: drag events over the view go to
// the editor's drop target, and a drag of the selection runs as a QDrag. The
// data travels as MIME data, as on the clipboard.
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>

#include "editor/control/qt/KestRichEditorWidget.h"
#include "editor/control/qt/QtInput.h"
#include "editor/control/qt/QtMimeData.h"

namespace kest {

namespace {

// Copy and move may both be set; a link offer is left out, so a link-only drag starts as deNone.
TDropEffect EffectsFromQt(Qt::DropActions actions) {
  TDropEffect effects = deNone;
  if (actions.testFlag(Qt::CopyAction)) effects |= deCopy;
  if (actions.testFlag(Qt::MoveAction)) effects |= deMove;
  return effects;
}

Qt::DropActions ActionsFromEffects(TDropEffect effects) {
  Qt::DropActions actions;
  if ((effects & deCopy) != 0) actions |= Qt::CopyAction;
  if ((effects & deMove) != 0) actions |= Qt::MoveAction;
  return actions;
}

// Reduces the action to a single effect. TargetMoveAction counts as a move, a link as a copy, and
// IgnoreAction falls to deNone.
TDropEffect EffectFromAction(Qt::DropAction action) {
  switch (action) {
    case Qt::MoveAction:
    case Qt::TargetMoveAction: return deMove;
    case Qt::CopyAction:
    case Qt::LinkAction: return deCopy;
    default: return deNone;
  }
}

TPoint PointOf(const QDropEvent& e) {
  // Qt gives fractional positions; rounding turns 10.6 into 11 where a cast would give 10.
  const QPointF p = e.position();
  return {qRound(p.x()), qRound(p.y())};
}

TShiftState KeysOf(const QDropEvent& e) { return ShiftStateFromQt(e.modifiers(), e.buttons()); }

// Tells Qt the effect the target chose; none refuses the drag here.
void Answer(QDropEvent& e, TDropEffect effect) {
  if (effect == deNone) {
    e.setDropAction(Qt::IgnoreAction);
    e.ignore();
    return;
  }
  // The action is set before a plain accept(), because acceptProposedAction() would put Qt's
  // proposal back in place of the target's choice.
  e.setDropAction(effect == deMove ? Qt::MoveAction : Qt::CopyAction);
  e.accept();
}

}  // namespace

void TKestRichEditorWidget::dragEnterEvent(QDragEnterEvent* e) {
  // effect goes in as what the drag source permits and comes back by reference as the target's
  // choice, which Answer passes on. The move and drop handlers do the same.
  TDropEffect effect = EffectsFromQt(e->possibleActions());
  const TTransferFormats offered = e->mimeData() != nullptr ? MimeFormats(*e->mimeData()) : TTransferFormats{};
  Editor().DropTarget().DragEnter(offered, KeysOf(*e), PointOf(*e), effect);
  Answer(*e, effect);
}

void TKestRichEditorWidget::dragMoveEvent(QDragMoveEvent* e) {
  TDropEffect effect = EffectsFromQt(e->possibleActions());
  // The formats are passed on entry only; later moves carry just keys and position.
  Editor().DropTarget().DragOver(KeysOf(*e), PointOf(*e), effect);
  Answer(*e, effect);
}

void TKestRichEditorWidget::dragLeaveEvent(QDragLeaveEvent* e) {
  Editor().DropTarget().DragLeave();
  e->accept();
}

void TKestRichEditorWidget::dropEvent(QDropEvent* e) {
  TDropEffect effect = EffectsFromQt(e->possibleActions());
  TTransferData data;
  if (const QMimeData* mimeData = e->mimeData()) {
    // Converts only the formats FormatsToRead picks from those on offer. Without MIME data the
    // target still gets its Drop call, with empty data.
    data = FromMimeData(*mimeData, TRichEditorDropTarget::FormatsToRead(MimeFormats(*mimeData)));
  }
  Editor().DropTarget().Drop(data, KeysOf(*e), PointOf(*e), effect);
  Answer(*e, effect);
}

Qt::DropAction TKestRichEditorWidget::ExecDrag(QDrag& drag, Qt::DropActions actions) {
  // Move is the default action Qt proposes when the user holds no modifier keys.
  return drag.exec(actions, Qt::MoveAction);
}

TDragDropResult TKestRichEditorWidget::StartDragDrop(TRichEditorDropSource& source, const TTransferData& data,
                                                     TDropEffect allowed, TDropEffect& effect) {
  auto* drag = new QDrag(viewport());
  // The drag runs a nested event loop in which the QDrag may be destroyed, for example with its
  // parent viewport. The QPointer then turns null and the deleteLater below is skipped.
  const QPointer<QDrag> guard(drag);
  // QDrag takes ownership of the MIME data, hence release().
  drag->setMimeData(ToMimeData(data).release());
  const QMetaObject::Connection feedback = connect(
      drag, &QDrag::actionChanged, this, [&source](Qt::DropAction action) { source.GiveFeedback(EffectFromAction(action)); });
  const Qt::DropAction action = ExecDrag(*drag, ActionsFromEffects(allowed));
  // The lambda refers to the caller's source, so the connection must end before this method
  // returns; the QDrag itself lives on until deleteLater takes effect.
  disconnect(feedback);
  if (guard) guard->deleteLater();
  effect = EffectFromAction(action);
  // Only IgnoreAction counts as cancelled; effect tells the caller whether a drop copied or moved.
  return action == Qt::IgnoreAction ? TDragDropResult::drCancel : TDragDropResult::drDrop;
}

}  // namespace kest
