#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>

#include "shared/periodquery.h"

class DataGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TqmsvkrDMForm;

// The stock-in and stock-out queries are one window: the documents of a
// period with the lines of the selected one ("单据表"), or every document
// line of the period ("汇总表"), narrowed by the document type and a part of
// the number, and printed with sums. The twins differ only in their texts,
// queries and reports, all derived from the movement's word "入库"/"出库".
struct DocumentQueryShape {
    QString caption;    // "入库查询"
    QString objectName; // "rkcxForm"
    QString movement;   // "入库": the aliases 入库单号, 入库类型, 入库日期, ...
    QStringList types;  // the type list after "所有类型"
    db::DataSet* TqmsvkrDMForm::*documents; // ADOQ_rkdjhz
    db::DataSet* TqmsvkrDMForm::*details;   // ADOQ_rkhzmx
    // The report windows, looked up when printing.
    periodquery::PeriodReportForm* (*documentReport)();
    periodquery::PeriodReportForm* (*detailReport)();
};

class DocumentQueryWindow : public QDialog {
    Q_OBJECT
public:
    explicit DocumentQueryWindow(const DocumentQueryShape& shape, QWidget* parent = nullptr);

    // The stored period, 'yyyy-MM-dd'; empty until the first opening.
    QString qsrq;
    QString jsrq;

    periodquery::PeriodPanel* Panel1;
    QComboBox* ComboBox1;       // 入库类型：
    QLineEdit* Edit1;           // 单据号：
    QPushButton* BitBtn3;       // 查询
    QRadioButton* RadioButton1; // 单据表
    QRadioButton* RadioButton2; // 汇总表
    QStackedWidget* PageControl1;
    DataGrid* DBGrid1;          // the documents
    QLabel* Label4;             // 入库明细，单号：
    QLabel* Label5;             // the selected document's number, "无" for none
    DataGrid* DBGrid2;          // its lines
    DataGrid* DBGrid3;          // every line of the period

    db::DataSet* documents() const;
    db::DataSet* details() const;
    db::DataSet* lines() const;

    // The opener's preparation: today's documents and lines, the filter
    // controls reset, the first page shown.
    void prepare();

public slots:
    // The presets (stored period) and 查询 (the date edits' period).
    void runPeriod(const periodquery::Period& period);
    // A type chosen without 查询: the type alone filters both lists.
    void typeChanged();
    // A document of the list clicked: its lines.
    void documentClicked();
    void printClicked();

protected:
    void done(int r) override;

private:
    QString numberField() const;
    QString typeField() const;
    void showLinesOfCurrent();
    void layoutGrids();

    DocumentQueryShape m_shape;
};
