/*
 * Turns a locale id, culture name or language code into one row of a constant text table, then
 * writes that row's message-box texts and key names over the platform's resource strings. A locale
 * id is first mapped to a locale name and then takes the same path as a culture name. After the
 * write the key names are read back into one shared caption array, and shortcut texts are built
 * from it. A culture must therefore be applied before shortcut texts show any key or modifier
 * names. A second shared value holds the shortcut text function that was replaced at start-up, so
 * that shut-down can put it back.
 */
#include "ui/VclLanguageHelper.h"

#include "foundation/Utils.h"
#include "platform/RuntimeErrors.h"
#include "ui/kit/ShortcutText.h"
#include "ui/xResStringUtils.h"

#include <iterator>

namespace ui {

namespace {

using Record = TVclLanguageHelper::TVclResourceStrings;

// clang-format off
// en-gb, de-de and the texts of the other cultures, in search order. The no-break spaces at the end of the
// translated texts belong to them.
const TVclLanguageHelper::TCultureTable kCultures = {{
    {u"en-gb", u"Warning", u"Error", u"Information", u"Confirm", u"&Yes", u"&No", u"OK", u"Cancel", u"&Help", u"No help available", u"Help", u"&Abort", u"&Retry", u"&Ignore", u"&All", u"N&o to All", u"Yes to &All", u"&Close", u"BkSp", u"Tab", u"Esc", u"Enter", u"Space", u"PgUp", u"PgDn", u"End", u"Home", u"Left", u"Up", u"Right", u"Down", u"Ins", u"Del", u"Shift+", u"Ctrl+", u"Alt+"},
    {u"zh-cn", u"警告\u00A0", u"错误\u00A0", u"信息\u00A0", u"确认\u00A0", u"是(&Y)\u00A0", u"否(&N)\u00A0", u"确定\u00A0", u"取消\u00A0", u"帮助(&H)\u00A0", u"没有可用的帮助\u00A0", u"帮助\u00A0", u"中止(&A)\u00A0", u"重试(&R)\u00A0", u"忽略(&I)\u00A0", u"全部(&A)\u00A0", u"全否(&O)\u00A0", u"全是(&A)\u00A0", u"关闭(&C)", u"BkSp", u"Tab", u"Esc", u"Enter", u"Space", u"PgUp", u"PgDn", u"End", u"Home", u"Left", u"Up", u"Right", u"Down", u"Ins", u"Del", u"Shift+", u"Ctrl+", u"Alt+"},
    {u"hr", u"Upozorenje\u00A0", u"Pogreška\u00A0", u"Informacija\u00A0", u"Potvrda\u00A0", u"&Da\u00A0", u"&Ne\u00A0", u"U redu\u00A0", u"Odustani\u00A0", u"&Pomoć\u00A0", u"Pomoć nije dostupna\u00A0", u"Pomoć\u00A0", u"&Prekini\u00A0", u"P&onovi\u00A0", u"&Zanemari\u00A0", u"&Sve\u00A0", u"N&e za sve\u00A0", u"Da za &sve\u00A0", u"&Zatvori", u"BkSp", u"Tab", u"Esc", u"Enter", u"Space", u"PgUp", u"PgDn", u"End", u"Home", u"Left", u"Up", u"Right", u"Down", u"Ins", u"Del", u"Shift+", u"Ctrl+", u"Alt+"},
    {u"cs", u"Upozornění\u00A0", u"Chyba\u00A0", u"Informace\u00A0", u"Potvrzení\u00A0", u"&Ano\u00A0", u"&Ne\u00A0", u"OK\u00A0", u"Storno\u00A0", u"&Nápověda\u00A0", u"Nápověda není k dispozici\u00A0", u"Nápověda\u00A0", u"&Přerušit\u00A0", u"&Opakovat\u00A0", u"&Ignorovat\u00A0", u"&Vše\u00A0", u"N&e všem\u00A0", u"Ano &všem\u00A0", u"&Zavřít", u"BkSp", u"Tab", u"Esc", u"Enter", u"Space", u"PgUp", u"PgDn", u"End", u"Home", u"Left", u"Up", u"Right", u"Down", u"Ins", u"Del", u"Shift+", u"Ctrl+", u"Alt+"},
    {u"da", u"Advarsel\u00A0", u"Fejl\u00A0", u"Information\u00A0", u"Bekræft\u00A0", u"&Ja\u00A0", u"&Nej\u00A0", u"OK\u00A0", u"Annuller\u00A0", u"&Hjælp\u00A0", u"Ingen hjælp tilgængelig\u00A0", u"Hjælp\u00A0", u"&Afbryd\u00A0", u"&Prøv igen\u00A0", u"&Ignorer\u00A0", u"&Alle\u00A0", u"N&ej til alle\u00A0", u"Ja til &alle\u00A0", u"&Luk", u"BkSp", u"Tab", u"Esc", u"Enter", u"Space", u"PgUp", u"PgDn", u"End", u"Home", u"Left", u"Up", u"Right", u"Down", u"Ins", u"Del", u"Shift+", u"Ctrl+", u"Alt+"},
    {u"nl-nl", u"Waarschuwing\u00A0", u"Fout\u00A0", u"Informatie\u00A0", u"Bevestigen\u00A0", u"&Ja\u00A0", u"&Nee\u00A0", u"OK\u00A0", u"Annuleren\u00A0", u"&Help\u00A0", u"Geen Help beschikbaar\u00A0", u"Help\u00A0", u"&Afbreken\u00A0", u"&Opnieuw\u00A0", u"&Negeren\u00A0", u"&Alle\u00A0", u"N&ee op alles\u00A0", u"Ja op &alles\u00A0", u"&Sluiten", u"BkSp", u"Tab", u"Esc", u"Enter", u"Space", u"PgUp", u"PgDn", u"End", u"Home", u"Left", u"Up", u"Right", u"Down", u"Ins", u"Del", u"Shift+", u"Ctrl+", u"Alt+"},
    {u"bg", u"Предупреждение\u00A0", u"Грешка\u00A0", u"Информация\u00A0", u"Потвърждение\u00A0", u"&Да\u00A0", u"&Не\u00A0", u"OK\u00A0", u"Отказ\u00A0", u"&Помощ\u00A0", u"Няма налична помощ\u00A0", u"Помощ\u00A0", u"&Прекрати\u00A0", u"&Опитай пак\u00A0", u"П&ренебрегни\u00A0", u"&Всички\u00A0", u"Н&е за всички\u00A0", u"Да за &всички\u00A0", u"&Затвори\u00A0", u"BkSp", u"Tab", u"Esc", u"Enter", u"Space", u"PgUp", u"PgDn", u"End", u"Home", u"Left", u"Up", u"Right", u"Down", u"Ins", u"Del", u"Shift+", u"Ctrl+", u"Alt+"},
    {u"en-ca", u"Warning", u"Error", u"Information", u"Confirm", u"&Yes", u"&No", u"OK", u"Cancel", u"&Help", u"No help available", u"Help", u"&Abort", u"&Retry", u"&Ignore", u"&All", u"N&o to All", u"Yes to &All", u"&Close", u"BkSp", u"Tab", u"Esc", u"Enter", u"Space", u"PgUp", u"PgDn", u"End", u"Home", u"Left", u"Up", u"Right", u"Down", u"Ins", u"Del", u"Shift+", u"Ctrl+", u"Alt+"},
    {u"en-us", u"Warning", u"Error", u"Information", u"Confirm", u"&Yes", u"&No", u"OK", u"Cancel", u"&Help", u"No help available", u"Help", u"&Abort", u"&Retry", u"&Ignore", u"&All", u"N&o to All", u"Yes to &All", u"&Close", u"BkSp", u"Tab", u"Esc", u"Enter", u"Space", u"PgUp", u"PgDn", u"End", u"Home", u"Left", u"Up", u"Right", u"Down", u"Ins", u"Del", u"Shift+", u"Ctrl+", u"Alt+"},
    {u"fi", u"Varoitus\u00A0", u"Virhe\u00A0", u"Tiedote\u00A0", u"Vahvista\u00A0", u"&Kyllä\u00A0", u"&Ei\u00A0", u"OK\u00A0", u"Peruuta\u00A0", u"&Ohje\u00A0", u"Ohjetta ei ole saatavilla\u00A0", u"Ohje\u00A0", u"&Keskeytä\u00A0", u"&Yritä uudelleen\u00A0", u"&Ohita\u00A0", u"&Kaikki\u00A0", u"E&i kaikkiin\u00A0", u"Kyllä k&aikkiin\u00A0", u"&Sulje", u"Askelpalautin\u00A0", u"Sarkain", u"Esc", u"Enter", u"Välilyönti\u00A0", u"PgUp", u"PgDn", u"End", u"Home", u"Vasen", u"Ylös", u"Oikea", u"Alas", u"Ins", u"Del", u"Vaihto+", u"Ctrl+", u"Alt+"},
    {u"fr-fr", u"Avertissement\u00A0", u"Erreur\u00A0", u"Information\u00A0", u"Confirmation\u00A0", u"&Oui\u00A0", u"&Non\u00A0", u"OK\u00A0", u"Annuler\u00A0", u"&Aide\u00A0", u"Aucune aide disponible\u00A0", u"Aide\u00A0", u"&Abandonner\u00A0", u"&Réessayer\u00A0", u"&Ignorer\u00A0", u"&Tout\u00A0", u"Non à t&out\u00A0", u"Oui à &tout\u00A0", u"&Fermer", u"RetArr", u"Tab", u"Échap", u"Entrée", u"Espace", u"PgPréc", u"PgSuiv", u"Fin", u"Origine", u"Gauche", u"Haut", u"Droite", u"Bas", u"Inser", u"Suppr", u"Maj+", u"Ctrl+", u"Alt+"},
    {u"de-de", u"Warnung", u"Fehler", u"Informationen", u"Bestätigen", u"&Ja", u"&Nein", u"OK", u"Abbrechen", u"&Hilfe", u"Keine Hilfe verfügbar", u"Hilfe", u"&Abbrechen", u"&Wiederholen", u"&Ignorieren", u"&Alle", u"&Alle Nein", u"A&lle Ja", u"S&chließen", u"Rück", u"Tab", u"Esc", u"Eingabe", u"Leer", u"BildAuf", u"BildAb", u"Ende", u"Pos1", u"Links", u"Auf", u"Rechts", u"Ab", u"Einfg", u"Entf", u"Umsch+", u"Strg+", u"Alt+"},
    {u"el", u"Προειδοποίηση\u00A0", u"Σφάλμα\u00A0", u"Πληροφορίες\u00A0", u"Επιβεβαίωση\u00A0", u"&Ναι\u00A0", u"&Όχι\u00A0", u"OK\u00A0", u"Άκυρο\u00A0", u"&Βοήθεια\u00A0", u"Δεν υπάρχει διαθέσιμη βοήθεια\u00A0", u"Βοήθεια\u00A0", u"&Διακοπή\u00A0", u"&Επανάληψη\u00A0", u"&Παράβλεψη\u00A0", u"Ό&λα\u00A0", u"Ό&χι σε όλα\u00A0", u"Ναι σε ό&λα\u00A0", u"&Κλείσιμο", u"BkSp", u"Tab", u"Esc", u"Enter", u"Space", u"PgUp", u"PgDn", u"End", u"Home", u"Left", u"Up", u"Right", u"Down", u"Ins", u"Del", u"Shift+", u"Ctrl+", u"Alt+"},
    {u"hu", u"Figyelmeztetés\u00A0", u"Hiba\u00A0", u"Információ\u00A0", u"Megerősítés\u00A0", u"&Igen\u00A0", u"&Nem\u00A0", u"OK\u00A0", u"Mégse\u00A0", u"&Súgó\u00A0", u"Nincs elérhető súgó\u00A0", u"Súgó\u00A0", u"&Megszakítás\u00A0", u"Ú&jra\u00A0", u"&Kihagyás\u00A0", u"&Mind\u00A0", u"Mindre n&em\u00A0", u"Mindre &igen\u00A0", u"&Bezárás", u"BkSp", u"Tab", u"Esc", u"Enter", u"Space", u"PgUp", u"PgDn", u"End", u"Home", u"Left", u"Up", u"Right", u"Down", u"Ins", u"Del", u"Shift+", u"Ctrl+", u"Alt+"},
    {u"it-it", u"Avviso\u00A0", u"Errore\u00A0", u"Informazioni\u00A0", u"Conferma\u00A0", u"&Sì\u00A0", u"&No\u00A0", u"OK\u00A0", u"Annulla\u00A0", u"&Guida\u00A0", u"Guida non disponibile\u00A0", u"Guida\u00A0", u"&Interrompi\u00A0", u"&Riprova\u00A0", u"I&gnora\u00A0", u"&Tutti\u00A0", u"N&o a tutti\u00A0", u"Sì a &tutti\u00A0", u"&Chiudi", u"Backspace", u"Tab", u"Esc", u"Invio", u"Spazio", u"PgSu", u"PgGiù", u"Fine", u"Home", u"Sinistra", u"Su", u"Destra", u"Giù", u"Ins", u"Canc", u"Maiusc+", u"Ctrl+", u"Alt+"},
    {u"lv", u"Brīdinājums\u00A0", u"Kļūda\u00A0", u"Informācija\u00A0", u"Apstiprinājums\u00A0", u"&Jā\u00A0", u"&Nē\u00A0", u"Labi\u00A0", u"Atcelt\u00A0", u"&Palīdzība\u00A0", u"Palīdzība nav pieejama\u00A0", u"Palīdzība\u00A0", u"&Pārtraukt\u00A0", u"&Mēģināt vēlreiz\u00A0", u"&Ignorēt\u00A0", u"&Visi\u00A0", u"N&ē visiem\u00A0", u"Jā &visiem\u00A0", u"&Aizvērt", u"BkSp", u"Tab", u"Esc", u"Enter", u"Space", u"PgUp", u"PgDn", u"End", u"Home", u"Left", u"Up", u"Right", u"Down", u"Ins", u"Del", u"Shift+", u"Ctrl+", u"Alt+"},
    {u"lt", u"Įspėjimas\u00A0", u"Klaida\u00A0", u"Informacija\u00A0", u"Patvirtinimas\u00A0", u"&Taip\u00A0", u"&Ne\u00A0", u"Gerai\u00A0", u"Atšaukti\u00A0", u"&Žinynas\u00A0", u"Žinynas neprieinamas\u00A0", u"Žinynas\u00A0", u"&Nutraukti\u00A0", u"&Kartoti\u00A0", u"&Ignoruoti\u00A0", u"&Visi\u00A0", u"N&e visiems\u00A0", u"Taip &visiems\u00A0", u"&Uždaryti", u"BkSp", u"Tab", u"Esc", u"Enter", u"Space", u"PgUp", u"PgDn", u"End", u"Home", u"Left", u"Up", u"Right", u"Down", u"Ins", u"Del", u"Shift+", u"Ctrl+", u"Alt+"},
    {u"no-no", u"Advarsel\u00A0", u"Feil\u00A0", u"Informasjon\u00A0", u"Bekreft\u00A0", u"&Ja\u00A0", u"&Nei\u00A0", u"OK\u00A0", u"Avbryt\u00A0", u"&Hjelp\u00A0", u"Ingen hjelp tilgjengelig\u00A0", u"Hjelp\u00A0", u"&Avbryt\u00A0", u"&Prøv på nytt\u00A0", u"&Ignorer\u00A0", u"&Alle\u00A0", u"N&ei til alle\u00A0", u"Ja til &alle\u00A0", u"&Lukk", u"Tilbake", u"Tab", u"Esc", u"Enter", u"Mellomrom\u00A0", u"PgUp", u"PgDn", u"End", u"Home", u"Venstre", u"Opp", u"Høyre", u"Ned", u"Ins", u"Del", u"Skift+", u"Ctrl+", u"Alt+"},
    {u"pl", u"Ostrzeżenie\u00A0", u"Błąd\u00A0", u"Informacja\u00A0", u"Potwierdzenie\u00A0", u"&Tak\u00A0", u"&Nie\u00A0", u"OK\u00A0", u"Anuluj\u00A0", u"&Pomoc\u00A0", u"Pomoc niedostępna\u00A0", u"Pomoc\u00A0", u"&Przerwij\u00A0", u"P&onów\u00A0", u"&Ignoruj\u00A0", u"&Wszystko\u00A0", u"N&ie dla wszystkich\u00A0", u"Tak dla &wszystkich\u00A0", u"&Zamknij", u"BkSp", u"Tab", u"Esc", u"Enter", u"Space", u"PgUp", u"PgDn", u"End", u"Home", u"Left", u"Up", u"Right", u"Down", u"Ins", u"Del", u"Shift+", u"Ctrl+", u"Alt+"},
    {u"pt-pt", u"Aviso\u00A0", u"Erro\u00A0", u"Informação\u00A0", u"Confirmar\u00A0", u"&Sim\u00A0", u"&Não\u00A0", u"OK\u00A0", u"Cancelar\u00A0", u"&Ajuda\u00A0", u"Ajuda não disponível\u00A0", u"Ajuda\u00A0", u"A&bortar\u00A0", u"&Repetir\u00A0", u"&Ignorar\u00A0", u"&Todos\u00A0", u"N&ão a todos\u00A0", u"Sim a &todos\u00A0", u"&Fechar", u"Retrocesso", u"Tab", u"Esc", u"Enter", u"Espaço", u"PgUp", u"PgDn", u"End", u"Home", u"Esquerda", u"Cima", u"Direita", u"Baixo", u"Ins", u"Del", u"Shift+", u"Ctrl+", u"Alt+"},
    {u"ro", u"Avertisment\u00A0", u"Eroare\u00A0", u"Informații\u00A0", u"Confirmare\u00A0", u"&Da\u00A0", u"&Nu\u00A0", u"OK\u00A0", u"Anulare\u00A0", u"&Ajutor\u00A0", u"Ajutor indisponibil\u00A0", u"Ajutor\u00A0", u"A&bandon\u00A0", u"&Reîncercare\u00A0", u"&Ignorare\u00A0", u"&Toate\u00A0", u"N&u la toate\u00A0", u"Da la &toate\u00A0", u"Î&nchidere", u"BkSp", u"Tab", u"Esc", u"Enter", u"Space", u"PgUp", u"PgDn", u"End", u"Home", u"Left", u"Up", u"Right", u"Down", u"Ins", u"Del", u"Shift+", u"Ctrl+", u"Alt+"},
    {u"ru", u"Предупреждение\u00A0", u"Ошибка\u00A0", u"Информация\u00A0", u"Подтверждение\u00A0", u"&Да\u00A0", u"&Нет\u00A0", u"OK\u00A0", u"Отмена\u00A0", u"&Справка\u00A0", u"Справка недоступна\u00A0", u"Справка\u00A0", u"&Прервать\u00A0", u"П&овтор\u00A0", u"П&ропустить\u00A0", u"&Все\u00A0", u"Н&ет для всех\u00A0", u"Да для &всех\u00A0", u"&Закрыть", u"Backspace", u"Tab", u"Esc", u"Ввод", u"Пробел", u"PgUp", u"PgDn", u"End", u"Home", u"Влево", u"Вверх", u"Вправо", u"Вниз", u"Ins", u"Del", u"Shift+", u"Ctrl+", u"Alt+"},
    {u"sr-sp", u"Upozorenje\u00A0", u"Greška\u00A0", u"Informacija\u00A0", u"Potvrda\u00A0", u"&Da\u00A0", u"&Ne\u00A0", u"U redu\u00A0", u"Otkaži\u00A0", u"&Pomoć\u00A0", u"Pomoć nije dostupna\u00A0", u"Pomoć\u00A0", u"&Prekini\u00A0", u"P&okušaj ponovo\u00A0", u"&Zanemari\u00A0", u"&Sve\u00A0", u"N&e za sve\u00A0", u"Da za &sve\u00A0", u"&Zatvori", u"BkSp", u"Tab", u"Esc", u"Enter", u"Space", u"PgUp", u"PgDn", u"End", u"Home", u"Left", u"Up", u"Right", u"Down", u"Ins", u"Del", u"Shift+", u"Ctrl+", u"Alt+"},
    {u"sk", u"Upozornenie\u00A0", u"Chyba\u00A0", u"Informácie\u00A0", u"Potvrdenie\u00A0", u"&Áno\u00A0", u"&Nie\u00A0", u"OK\u00A0", u"Zrušiť\u00A0", u"&Pomocník\u00A0", u"Pomocník nie je k dispozícii\u00A0", u"Pomocník\u00A0", u"&Prerušiť\u00A0", u"&Opakovať\u00A0", u"&Ignorovať\u00A0", u"&Všetko\u00A0", u"N&ie všetkým\u00A0", u"Áno &všetkým\u00A0", u"&Zavrieť", u"BkSp", u"Tab", u"Esc", u"Enter", u"Space", u"PgUp", u"PgDn", u"End", u"Home", u"Left", u"Up", u"Right", u"Down", u"Ins", u"Del", u"Shift+", u"Ctrl+", u"Alt+"},
    {u"sl", u"Opozorilo\u00A0", u"Napaka\u00A0", u"Informacija\u00A0", u"Potrditev\u00A0", u"&Da\u00A0", u"&Ne\u00A0", u"V redu\u00A0", u"Prekliči\u00A0", u"&Pomoč\u00A0", u"Pomoč ni na voljo\u00A0", u"Pomoč\u00A0", u"&Prekini\u00A0", u"P&oskusi znova\u00A0", u"P&rezri\u00A0", u"&Vse\u00A0", u"N&e za vse\u00A0", u"Da za &vse\u00A0", u"&Zapri", u"BkSp", u"Tab", u"Esc", u"Enter", u"Space", u"PgUp", u"PgDn", u"End", u"Home", u"Left", u"Up", u"Right", u"Down", u"Ins", u"Del", u"Shift+", u"Ctrl+", u"Alt+"},
    {u"es-es", u"Advertencia\u00A0", u"Error\u00A0", u"Información\u00A0", u"Confirmar\u00A0", u"&Sí\u00A0", u"&No\u00A0", u"Aceptar\u00A0", u"Cancelar\u00A0", u"A&yuda\u00A0", u"Ayuda no disponible\u00A0", u"Ayuda\u00A0", u"&Anular\u00A0", u"&Reintentar\u00A0", u"&Omitir\u00A0", u"&Todos\u00A0", u"N&o a todo\u00A0", u"Sí a &todo\u00A0", u"&Cerrar", u"Retroceso", u"Tab", u"Esc", u"Intro", u"Espacio", u"RePág", u"AvPág", u"Fin", u"Inicio", u"Izquierda", u"Arriba", u"Derecha", u"Abajo", u"Insert", u"Supr", u"Mayús+", u"Ctrl+", u"Alt+"},
    {u"sv-se", u"Varning\u00A0", u"Fel\u00A0", u"Information\u00A0", u"Bekräfta\u00A0", u"&Ja\u00A0", u"&Nej\u00A0", u"OK\u00A0", u"Avbryt\u00A0", u"&Hjälp\u00A0", u"Ingen hjälp tillgänglig\u00A0", u"Hjälp\u00A0", u"&Avbryt\u00A0", u"&Försök igen\u00A0", u"&Ignorera\u00A0", u"&Alla\u00A0", u"N&ej till alla\u00A0", u"Ja till &alla\u00A0", u"&Stäng", u"Backsteg", u"Tabb", u"Esc", u"Retur", u"Blanksteg", u"PgUp", u"PgDn", u"End", u"Home", u"Vänster", u"Upp", u"Höger", u"Ned", u"Ins", u"Del", u"Skift+", u"Ctrl+", u"Alt+"},
    {u"th", u"Warning", u"Error", u"Information", u"Confirm", u"&Yes", u"&No", u"OK", u"Cancel", u"&Help", u"No help available", u"Help", u"&Abort", u"&Retry", u"&Ignore", u"&All", u"N&o to All", u"Yes to &All", u"&Close", u"BkSp", u"Tab", u"Esc", u"Enter", u"Space", u"PgUp", u"PgDn", u"End", u"Home", u"Left", u"Up", u"Right", u"Down", u"Ins", u"Del", u"Shift+", u"Ctrl+", u"Alt+"},
    {u"tr", u"Uyarı\u00A0", u"Hata\u00A0", u"Bilgi\u00A0", u"Onay\u00A0", u"&Evet\u00A0", u"&Hayır\u00A0", u"Tamam\u00A0", u"İptal\u00A0", u"&Yardım\u00A0", u"Yardım yok\u00A0", u"Yardım\u00A0", u"&Durdur\u00A0", u"&Yeniden dene\u00A0", u"&Yoksay\u00A0", u"&Tümü\u00A0", u"Tümüne h&ayır\u00A0", u"Tümüne &evet\u00A0", u"&Kapat", u"Geri\u00A0", u"Sekme", u"Esc", u"Enter", u"Boşluk\u00A0", u"PgUp", u"PgDn", u"End", u"Home", u"Sol", u"Yukarı", u"Sağ", u"Aşağı", u"Ins", u"Del", u"Shift+", u"Ctrl+", u"Alt+"},
}};
// clang-format on

// The message-box texts in the order they are applied.
constexpr struct {
    // The platform text to overwrite. It is paired by hand with the field beside it, and the
    // compiler cannot notice a slot paired with the wrong field.
    MessageDialogText slot;
    // A pointer to a member, not a text: it picks the same column from whichever record is being
    // applied, so one list serves all the cultures.
    const char16_t* Record::*field;
} kDialogTexts[] = {
    {SMsgDlgWarning, &Record::SMsgDlgWarning},
    {SMsgDlgError, &Record::SMsgDlgError},
    {SMsgDlgInformation, &Record::SMsgDlgInformation},
    {SMsgDlgConfirm, &Record::SMsgDlgConfirm},
    {SMsgDlgYes, &Record::SMsgDlgYes},
    {SMsgDlgNo, &Record::SMsgDlgNo},
    {SMsgDlgOK, &Record::SMsgDlgOK},
    {SMsgDlgCancel, &Record::SMsgDlgCancel},
    {SMsgDlgAbort, &Record::SMsgDlgAbort},
    {SMsgDlgRetry, &Record::SMsgDlgRetry},
    {SMsgDlgIgnore, &Record::SMsgDlgIgnore},
    {SMsgDlgAll, &Record::SMsgDlgAll},
    {SMsgDlgNoToAll, &Record::SMsgDlgNoToAll},
    {SMsgDlgYesToAll, &Record::SMsgDlgYesToAll},
    {SMsgDlgHelp, &Record::SMsgDlgHelp},
    {SMsgDlgClose, &Record::SMsgDlgClose},
};

// The key names in TMenuKeyCap order.
constexpr const char16_t* Record::*kKeyNames[] = {
    &Record::SmkcBkSp,  &Record::SmkcTab,   &Record::SmkcEsc,  &Record::SmkcEnter, &Record::SmkcSpace,
    &Record::SmkcPgUp,  &Record::SmkcPgDn,  &Record::SmkcEnd,  &Record::SmkcHome,  &Record::SmkcLeft,
    &Record::SmkcUp,    &Record::SmkcRight, &Record::SmkcDown, &Record::SmkcIns,   &Record::SmkcDel,
    &Record::SmkcShift, &Record::SmkcCtrl,  &Record::SmkcAlt,
};
// Catches a key name added to or dropped from only one of the two lists, but not a changed order.
// The order matters because the position here is also the index into the captions and the argument
// of kit::KeyNameText: position 4 must be the space key in all three places.
static_assert(std::size(kKeyNames) == TVclLanguageHelper::kMenuKeyCapCount);

// Windows locale names of the UI languages' locale ids and of the cultures of the table.
constexpr struct {
    // The ids are looked up one after the other, so their order has no effect. Several may lead to
    // one record: 1031, 2055 and 3079 all end at de-de.
    int lcid;
    // A name must have "-" as its third character, because RecordForCulture raises on anything
    // else. Only its first five characters count there, so the longer names such as "sr-Latn-CS"
    // do no harm.
    const char* name;
} kLocaleNames[] = {
    {1026, "bg-BG"},      {1029, "cs-CZ"},        {1030, "da-DK"}, {1031, "de-DE"}, {1032, "el-GR"},
    {1033, "en-US"},      {1034, "es-ES_tradnl"}, {1035, "fi-FI"}, {1036, "fr-FR"}, {1038, "hu-HU"},
    {1040, "it-IT"},      {1042, "ko-KR"},        {1043, "nl-NL"}, {1044, "nb-NO"}, {1045, "pl-PL"},
    {1048, "ro-RO"},      {1049, "ru-RU"},        {1050, "hr-HR"}, {1051, "sk-SK"}, {1053, "sv-SE"},
    {1054, "th-TH"},      {1055, "tr-TR"},        {1060, "sl-SI"}, {1062, "lv-LV"}, {1063, "lt-LT"},
    {2052, "zh-CN"},      {2055, "de-CH"},        {2057, "en-GB"}, {2064, "it-CH"}, {2070, "pt-PT"},
    {2074, "sr-Latn-CS"}, {3076, "zh-HK"},        {3079, "de-AT"}, {3081, "en-AU"}, {3082, "es-ES"},
    {3084, "fr-CA"},      {3098, "sr-Cyrl-CS"},   {4105, "en-CA"}, {4108, "fr-CH"},
};

// The one store of key names, shared by Apply, which fills it, ReleaseMenuKeyCaptions, which
// empties it, and the readers. It hands out a changeable reference and takes no lock, so changes
// and reads on different threads need their own ordering.
std::array<QString, TVclLanguageHelper::kMenuKeyCapCount>& captions() {
    // A local static is built on the first call, so the array is ready even for a caller that runs
    // during static initialisation. It starts with 18 empty strings.
    static std::array<QString, TVclLanguageHelper::kMenuKeyCapCount> current;
    return current;
}

// Null except between InstallTranslatedShortCutText and RemoveTranslatedShortCutText, and also
// null then if the kit had no function set before.
kit::ShortcutTextFunction gReplacedShortcutText = nullptr;

// Builds a new string on each call so that the lookups can use Qt's comparisons without regard to
// case: the table writes "de-de" where callers pass "de-DE".
QString cultureOf(const Record& record) {
    return QString::fromUtf16(record.Culture);
}

} // namespace

// The table and the literals its records point to live as long as the program, so callers may keep
// references to the records.
const TVclLanguageHelper::TCultureTable& TVclLanguageHelper::Cultures() {
    return kCultures;
}

// The fallback of both record lookups and of an unknown locale id. It is found by name, so moving
// the en-gb row would not change the default.
const TVclLanguageHelper::TVclResourceStrings& TVclLanguageHelper::DefaultRecord() {
    for (const Record& record : kCultures)
        if (cultureOf(record).compare(QLatin1String("en-GB"), Qt::CaseInsensitive) == 0) return record;
    // Reached only if the table has no en-gb row; some record is returned in any case, so callers
    // need no check for a missing one.
    return kCultures.front();
}

// Looks for the exact culture first, then for the language alone, then falls back to the default
// record. Only a malformed name raises; a well-formed but unknown one such as "ko-KR" gets en-gb.
const TVclLanguageHelper::TVclResourceStrings& TVclLanguageHelper::RecordForCulture(const QString& aCulture) {
    // Cuts longer locale names to language and region: "es-ES_tradnl" becomes "es-ES" and matches
    // es-es exactly, while "sr-Latn-CS" becomes "sr-La" and is left to the language search below.
    const QString culture = aCulture.left(5);
    // The length is tested first so that the third character is never read from a shorter string.
    // "de" and "de_DE" raise; "de-" passes and finds de-de by its language.
    if (culture.size() < 3 || culture[2] != QLatin1Char('-'))
        throw EAssertionFailed(QStringLiteral("Invalid format of lCulture"));
    // This pass must cover the whole table before the language search starts. With both tests in
    // one loop "en-US" would stop at en-gb, which comes first, and never reach en-us.
    for (const Record& record : kCultures)
        if (cultureOf(record).compare(culture, Qt::CaseInsensitive) == 0) return record;
    // Compares the first two letters only, and the first row of that language wins: "de-AT" gives
    // de-de and "en-AU" gives en-gb, not en-ca or en-us. Rows that carry a bare language, such as
    // "hr", are found here for "hr-HR", since the two names are not equal.
    for (const Record& record : kCultures)
        if (cultureOf(record).startsWith(culture.left(2), Qt::CaseInsensitive)) return record;
    return DefaultRecord();
}

// Does the language step of RecordForCulture on its own, without an exact match, so the order of
// the table decides between regions: "en" gives en-gb.
const TVclLanguageHelper::TVclResourceStrings&
TVclLanguageHelper::RecordForLanguageCode(const QString& aLanguage) {
    // Only the length is checked. Two characters that begin no culture of the table do not raise
    // but get the default record. An empty code must be stopped here, because every string starts
    // with the empty string and the first row would match.
    if (aLanguage.size() != 2) throw EAssertionFailed(QStringLiteral("Invalid format of aCulture"));
    for (const Record& record : kCultures)
        if (cultureOf(record).startsWith(aLanguage, Qt::CaseInsensitive)) return record;
    return DefaultRecord();
}

// Works in three steps: message-box texts, key names, then the captions read back. If a text is
// empty it raises at that point; the slots written before it keep their new texts, and the
// captions stay as they were.
void TVclLanguageHelper::Apply(const TVclResourceStrings& aRecord) {
    // Every write to a slot goes through this check, so an empty text never replaces one the
    // platform already has.
    const auto change = [](const TResStringRec* rec, const char16_t* text) {
        // A null pointer becomes an empty string and so raises like an empty text. A table row
        // with too few texts has null in its last fields, and shows up here when it is applied.
        const QString value = text ? QString::fromUtf16(text) : QString();
        if (value.isEmpty()) throw EAssertionFailed(QStringLiteral("New ResString is empty"));
        TResStringUtils::ChangeResString(rec, value);
    };
    for (const auto& text : kDialogTexts)
        change(ResString(text.slot), aRecord.*text.field);
    // The index stands for the same key in kit::KeyNameText and in kKeyNames, both in TMenuKeyCap
    // order.
    for (int i = 0; i < kMenuKeyCapCount; ++i)
        change(ResString(kit::KeyNameText(i)), aRecord.*kKeyNames[i]);
    // Runs after all key names are written and reads them from the platform's slots, not from the
    // record, so the captions hold what the platform itself would now load.
    for (int i = 0; i < kMenuKeyCapCount; ++i)
        captions()[size_t(i)] = LoadResString(ResString(kit::KeyNameText(i)));
}

// For 1031 the name is "de-DE" and the record de-de; for 3084 it is "fr-CA" and the record fr-fr.
void TVclLanguageHelper::SetVclResourceStringsByLCID(int aLCID) {
    const QString name = IsWindowsVistaOrNewer() ? LocaleNameOfLCID(aLCID) : QString();
    // An unknown id gives an empty name, which RecordForCulture would reject by raising. Testing
    // for it here turns that case into the default record.
    Apply(name.isEmpty() ? DefaultRecord() : RecordForCulture(name));
}

// The record is looked up before Apply starts, so a malformed name raises with no text changed.
void TVclLanguageHelper::SetVclResourceStringsByCulture(const QString& aCulture) {
    Apply(RecordForCulture(aCulture));
}

// As with a culture name, a code of the wrong length raises before Apply has touched a slot.
void TVclLanguageHelper::SetVclResourceStringsByLanguageCode(const QString& aLanguage) {
    Apply(RecordForLanguageCode(aLanguage));
}

// Uses the built-in list alone and does not ask the system, so an id missing from it, such as
// 1041, gives an empty string.
QString LocaleNameOfLCID(int aLCID) {
    for (const auto& locale : kLocaleNames)
        if (locale.lcid == aLCID) return QString::fromLatin1(locale.name);
    return QString();
}

// Returns the live array, not a copy: a reference kept by a caller shows the new names after the
// next Apply and empty strings after a release.
const std::array<QString, TVclLanguageHelper::kMenuKeyCapCount>& MenuKeyCaptions() {
    return captions();
}

// Empties the strings but keeps the array, so indexing it stays valid, and a later Apply can fill
// it again.
void ReleaseMenuKeyCaptions() {
    captions().fill(QString());
}

// Finds the text of the key first and adds the modifiers last. With de-de applied, 0x602E is shift
// and control with key 46 and gives "Umsch+Strg+Entf".
QString TranslatedShortCutToText(int ShortCut) {
    using H = TVclLanguageHelper;
    // Before a culture is applied these are empty: 0x4053 then gives just "S", and a key that
    // takes its name from here gives no text at all.
    const auto& caps = captions();
    // Drops the modifier bits, so 0x4053 leaves 0x53, which is 83, the letter S.
    const int key = ShortCut & 0xFF;
    QString text;
    // Keys 32 to 40 run in the same order as mkcSpace to mkcDown, so one offset serves them: 37
    // gives index 9, mkcLeft. Digits and letters are their own character codes. Keys 96 to 105
    // give the plain digits, 97 being "1", and 112 to 135 give F1 to F24. Whatever is left gets
    // its name from the kit.
    if (key == 8 || key == 9)
        text = caps[key == 8 ? H::mkcBkSp : H::mkcTab];
    else if (key == 13)
        text = caps[H::mkcEnter];
    else if (key == 27)
        text = caps[H::mkcEsc];
    else if (key >= 32 && key <= 40)
        text = caps[size_t(H::mkcSpace + key - 32)];
    else if (key == 45 || key == 46)
        text = caps[key == 45 ? H::mkcIns : H::mkcDel];
    else if ((key >= 48 && key <= 57) || (key >= 65 && key <= 90))
        text = QChar(key);
    else if (key >= 96 && key <= 105)
        text = QChar('0' + key - 96);
    else if (key >= 112 && key <= 135)
        text = QLatin1Char('F') + QString::number(key - 111);
    else
        text = kit::nativeKeyName(key);
    // Returns before the modifiers are added, so a modifier without a named key never shows as a
    // lone "Ctrl+".
    if (text.isEmpty()) return QString();
    QString result;
    // The modifier captions already end in "+", so nothing is put between the parts. The order of
    // these three tests is the order shown to the user.
    if (ShortCut & 0x2000) result += caps[H::mkcShift];
    if (ShortCut & 0x4000) result += caps[H::mkcCtrl];
    if (ShortCut & 0x8000) result += caps[H::mkcAlt];
    return result + text;
}

// May be called more than once; the function saved by the first call is kept.
void InstallTranslatedShortCutText() {
    const kit::ShortcutTextFunction previous = kit::setShortcutTextFunction(&TranslatedShortCutToText);
    // On a repeated call the kit returns this very function. Saving it would lose the original,
    // and RemoveTranslatedShortCutText would then install the translated text again instead of
    // taking it out.
    if (previous != &TranslatedShortCutToText) gReplacedShortcutText = previous;
}

// Undoes InstallTranslatedShortCutText and belongs after it: without an install before it, it
// hands the kit a null function.
void RemoveTranslatedShortCutText() {
    // Comes before the release so that the kit no longer calls TranslatedShortCutToText once the
    // captions are empty.
    kit::setShortcutTextFunction(gReplacedShortcutText);
    gReplacedShortcutText = nullptr;
    ReleaseMenuKeyCaptions();
}

} // namespace ui
