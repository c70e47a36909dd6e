// TPadding: the space a windowed control keeps free inside its edges, as newer component texts
// keep it (Padding.Top = 5). Layer: platform/controls. Kept for the descriptions' sake: aligned
// children are laid out without it.
#pragma once

#include "platform/classes/TPersistent.h"

class TPadding : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(int Left MEMBER FLeft)
    Q_PROPERTY(int Top MEMBER FTop)
    Q_PROPERTY(int Right MEMBER FRight)
    Q_PROPERTY(int Bottom MEMBER FBottom)
public:
    explicit TPadding(QObject* parent = nullptr)
        : TPersistent(parent)
    {
    }
    void Assign(TPersistent* source) override
    {
        if (auto* p = qobject_cast<TPadding*>(source)) {
            FLeft = p->FLeft;
            FTop = p->FTop;
            FRight = p->FRight;
            FBottom = p->FBottom;
            return;
        }
        TPersistent::Assign(source);
    }

    int FLeft = 0;
    int FTop = 0;
    int FRight = 0;
    int FBottom = 0;
};
