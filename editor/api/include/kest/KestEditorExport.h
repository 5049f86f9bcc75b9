/// @file KestEditorExport.h
/// Symbol export for the Kest editor library.
#pragma once

#include <QtCore/qglobal.h>

#if defined(KEST_EDITOR_BUILDING)
#define KEST_EDITOR_EXPORT Q_DECL_EXPORT
#else
#define KEST_EDITOR_EXPORT Q_DECL_IMPORT
#endif
