// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tbutton.h"

// A push button of a stock kind, with the kind's caption and glyph.
class TBitBtn : public TButton
{
    Q_OBJECT
    Q_PROPERTY(Kind kind READ kind WRITE setKind)

public:
    enum Kind { bkCustom, bkOK };
    Q_ENUM(Kind)

    explicit TBitBtn(QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    // bkOK: caption "OK", a green check mark left of it, and the window's default button.
    void setKind(Kind kind);

private:
    Kind m_kind = bkCustom;
};
