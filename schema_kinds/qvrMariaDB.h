// Which MySQL-family server a structure writes for: MariaDB has forms that MySQL lacks
// (sequences, CREATE OR REPLACE of routines and triggers).
#pragma once

class TDbObj;

// True when the server version of Obj's structure (its partner's, where the structure uses
// the partner's settings) is MariaDB's.
bool WritesMariaDB(const TDbObj& Obj);
