#pragma once
// Public header of the board makers' kit.
//
// Enumerations shared by the platform's controls. They live in one meta-object
// namespace so a board description can write them by name ("akLeft", "alTop").

#include <QObject>

namespace Vcl {
Q_NAMESPACE

enum TAnchorKind { akLeft = 0x1, akTop = 0x2, akRight = 0x4, akBottom = 0x8 };
Q_DECLARE_FLAGS(TAnchors, TAnchorKind)
Q_FLAG_NS(TAnchors)

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
Q_ENUM_NS(TAlign)

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
Q_ENUM_NS(TBevelCut)

enum TBorderStyle { bsNone, bsSingle };
Q_ENUM_NS(TBorderStyle)

enum TWindowState { wsNormal, wsMinimized, wsMaximized };
Q_ENUM_NS(TWindowState)

} // namespace Vcl

Q_DECLARE_OPERATORS_FOR_FLAGS(Vcl::TAnchors)
