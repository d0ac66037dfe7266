#pragma once
// The pictures compiled into the program (toolbar and button icons). They
// live in a static library, so they are registered explicitly once.

void InitQuendaResources();
