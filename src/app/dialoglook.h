#pragma once

class QDialog;
class QLineEdit;
class QWidget;

// Small looks shared by the operator and company windows.

// A password edit that shows "*" for every character typed.
void maskWithStars(QLineEdit* edit);

// Fixed single border with only the close box.
void makeFixedDialog(QDialog* dialog);

// Lays the window out at its natural size, fixes that size and places it in
// the middle of the primary screen.
void fixSizeAndCentre(QWidget* window);
