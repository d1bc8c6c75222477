// The click rule of windowed controls that click.
#pragma once

#include "click.h"
#include "native.h"

#include <QMouseEvent>

template <class TBase>
TClickable<TBase>::~TClickable()
{
    click::Rule().Forget(this);
}

template <class TBase>
void TClickable<TBase>::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    click::Rule().Press(this);
    event->accept();
}

template <class TBase>
void TClickable<TBase>::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt's default turns the second press into a press, which would click twice.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    click::Rule().DoubleClick(this);
    event->accept();
}

template <class TBase>
void TClickable<TBase>::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    if (click::Rule().Release(this, this->rect().contains(event->position().toPoint())))
        Clicked();
}
